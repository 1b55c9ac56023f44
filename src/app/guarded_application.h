#pragma once

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

#include "ui/words/words.h"

namespace zeridud {

// The last resort for an exception thrown in a handler: it must not cross Qt's event loop, which
// would end the editor and lose the project on screen. It is reported and the editor goes on.
class GuardedApplication : public QApplication {
    Q_DECLARE_TR_FUNCTIONS(GuardedApplication)

public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            Report(e.what());
        } catch (...) {
            Report("?");
        }
        return false;
    }

private:
    static void Report(const char* what) {
        std::fprintf(stderr, "zeridud: %s\n", what);
        try {
            QMessageBox::critical(
                activeWindow(), WordText(Say(Said::ErrorCaption)),
                tr("Nieoczekiwany błąd: %1\nProjekt pozostaje otwarty.").arg(QString::fromUtf8(what)));
        } catch (...) {  // e.g. no memory for the box either: the line on stderr has to do
        }
    }
};

}  // namespace zeridud

#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zeridud::testing {

// Clicks `opener`, whose handler shows `dialog` modally, runs `whileOpen` inside the dialog's own
// event loop and then closes the dialog, so that the click returns.
inline void ClickOpeningModal(QAbstractButton* opener, QDialog* dialog,
                              const std::function<void()>& whileOpen) {
    // A timer of our own: should the dialog not open, nothing is left behind to fire later.
    QTimer inside;
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, [&] {
        whileOpen();
        dialog->reject();
    });
    inside.start(0);
    QTest::mouseClick(opener, Qt::LeftButton);
}

}  // namespace zeridud::testing

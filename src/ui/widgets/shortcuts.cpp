#include "ui/widgets/shortcuts.h"

#include <QAbstractButton>
#include <QShortcut>
#include <QWidget>

namespace zeridud {

void RunOnKeys(QWidget* window, std::initializer_list<QKeySequence> keys, std::function<void()> action,
               Qt::ShortcutContext context) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setContext(context);
        QObject::connect(shortcut, &QShortcut::activated, window, action);
    }
}

void ClickOnKeys(QWidget* window, std::initializer_list<QKeySequence> keys, QAbstractButton* button) {
    // click() rather than animateClick(): the command has run when the key event returns.
    RunOnKeys(window, keys, [button] { button->click(); });
}

void ClickOnKey(QWidget* window, const QKeySequence& key, QAbstractButton* button) {
    ClickOnKeys(window, {key}, button);
}

void SetTip(QWidget* control, const QString& what, const QKeySequence& key) {
    if (key.isEmpty()) {
        control->setToolTip(what);
        return;
    }
    control->setToolTip(QStringLiteral("%1 (%2)").arg(what, key.toString(QKeySequence::NativeText)));
}

void SetTip(QWidget* control, const char* what, const QKeySequence& key) {
    SetTip(control, QString::fromUtf8(what), key);
}

}  // namespace zeridud

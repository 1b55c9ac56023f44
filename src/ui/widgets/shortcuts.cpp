/*
 * Wraps keys and button clicks as named QActions that belong to a window. ButtonCommand builds on
 * KeyCommand, and CommandOf finds either kind again by its object name.
 */
#include "ui/widgets/shortcuts.h"

#include <QAbstractButton>
#include <QAction>
#include <QList>
#include <QWidget>

namespace zeridud {

QAction* KeyCommand(QWidget* window, const char* name, std::initializer_list<QKeySequence> keys,
                    std::function<void()> run, Qt::ShortcutContext context) {
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(context);
    // Being the action's parent is not enough: the keys work, and CommandOf finds the action, only
    // once it is in the window's action list.
    window->addAction(action);
    QObject::connect(action, &QAction::triggered, window, [run = std::move(run)] { run(); });
    return action;
}

QAction* ButtonCommand(QWidget* window, const char* name, QAbstractButton* button,
                       std::initializer_list<QKeySequence> keys) {
    // click() rather than animateClick(): the command has run when the trigger returns.
    QAction* action = KeyCommand(window, name, keys, [button] { button->click(); });
    // Copied once; a later change of the button's text does not reach the action.
    action->setText(button->text());
    return action;
}

QAction* CommandOf(const QWidget& window, const char* name) {
    // With a name used twice, the action that comes first in the list is found.
    for (QAction* action : window.actions())
        if (action->objectName() == QLatin1String(name)) return action;
    return nullptr;
}

void SetTip(QWidget* control, const QString& what, const QKeySequence& key) {
    if (key.isEmpty()) {
        control->setToolTip(what);
        return;
    }
    control->setToolTip(QStringLiteral("%1 (%2)").arg(what, key.toString(QKeySequence::NativeText)));
}

}  // namespace zeridud

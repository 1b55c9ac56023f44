#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAction;
class QWidget;

namespace zeridud {

// A window's commands are QActions added to the window and named for what they do ("openAction"),
// so that its keys, its buttons and the tests all reach a command the same way: by the action.

// The command of `button`: triggering the action (by one of `keys`, which work while `window` is the
// active window, or by name) clicks the button, so it takes exactly the button's path and does nothing
// while the button is disabled.
QAction* ButtonCommand(QWidget* window, const char* name, QAbstractButton* button,
                       std::initializer_list<QKeySequence> keys = {});

// A command no single button does (stepping through programs, Play or Stop by state).
// `context` Qt::WidgetWithChildrenShortcut keeps a key to `window` itself, away from its tool windows.
QAction* KeyCommand(QWidget* window, const char* name, std::initializer_list<QKeySequence> keys,
                    std::function<void()> run, Qt::ShortcutContext context = Qt::WindowShortcut);

// The command named `name` of `window`; null when there is none.
QAction* CommandOf(const QWidget& window, const char* name);

// A tooltip that says what the control does (`what`, already translated) and, when there is one, the
// key for it, in the words of the keyboard the user sees ("Ctrl+O").
void SetTip(QWidget* control, const QString& what, const QKeySequence& key = {});

}  // namespace zeridud

#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QShortcut;
class QWidget;

namespace zeridud {

// Keys that stand for a button click it, so the key takes exactly the button's path: nothing happens
// while the button is disabled. The keys work while `window` is the active window.
void ClickOnKeys(QWidget* window, std::initializer_list<QKeySequence> keys, QAbstractButton* button);
void ClickOnKey(QWidget* window, const QKeySequence& key, QAbstractButton* button);

// Keys for what no single button does (stepping through programs, Play or Stop by state).
// `context` Qt::WidgetWithChildrenShortcut keeps a key to `window` itself, away from its tool windows.
void RunOnKeys(QWidget* window, std::initializer_list<QKeySequence> keys, std::function<void()> action,
               Qt::ShortcutContext context = Qt::WindowShortcut);

// A tooltip that says what the control does and, when there is one, the key for it, in the words of
// the keyboard the user sees ("Ctrl+O").
void SetTip(QWidget* control, const QString& what, const QKeySequence& key = {});
void SetTip(QWidget* control, const char* what, const QKeySequence& key = {});

}  // namespace zeridud

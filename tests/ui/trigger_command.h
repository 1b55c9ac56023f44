#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include "ui/widgets/shortcuts.h"

namespace zeridud::test {

// Runs the command named `name` of `window`, as its key or its button would.
inline void TriggerCommand(const QWidget& window, const char* name) {
    QAction* action = CommandOf(window, name);
    ASSERT_NE(action, nullptr) << "no command " << name;
    action->trigger();
}

}  // namespace zeridud::test

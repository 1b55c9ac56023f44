#pragma once

#include <QPoint>

class QWidget;

namespace zeridud {

// Moves a window to `topLeft`, or as near to it as keeps the window whole on its screen.
void MoveOntoScreen(QWidget* window, QPoint topLeft);

}  // namespace zeridud

#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zeridud {

// The window's frame (client area and title bar) for a client area of `wanted`, made smaller to
// fit `available` and centred in it. `frame` is what the title bar and borders add.
QRect StartGeometry(QSize wanted, QSize minimum, const QRect& available, QSize frame);

// Gives the main window its start size on its screen, centred.
void PlaceOnScreen(QWidget* window);

}  // namespace zeridud

/*
 * Clamps a wanted window position to the free area of the window's screen, frame included.
 */
#include "ui/widgets/on_screen.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zeridud {

void MoveOntoScreen(QWidget* window, QPoint topLeft) {
    const QScreen* screen = window->screen();
    if (!screen) {
        window->move(topLeft);
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // right() is the last pixel inside, hence the + 1: on 0..1919 an 800 wide window stops at
    // 1120. The outer max() keeps the left edge in view when the window is too wide.
    const int x = std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - size.width()));
    const int y = std::max(room.top(), std::min(topLeft.y(), room.bottom() + 1 - size.height()));
    window->move(x, y);
}

}  // namespace zeridud

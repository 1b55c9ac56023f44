/*
 * Places the main window's widgets and works out its first size and position. LayOut turns the
 * present client size into a set of boxes and hands them to the widgets, so it can run again after
 * a change of size. PlaceOnScreen reads the screen and leaves the arithmetic to StartGeometry,
 * which touches no widget.
 */
#include "ui/main_window/main_window_layout.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "show/main_window_geometry.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/output_choice_control.h"
#include "ui/main_window/output_status_label.h"

namespace zeridud {

namespace {

QRect Rect(const PanelBox& box) { return {box.left, box.top, box.width, box.height}; }

// A title bar and borders; the real frame is known only once a window manager has framed it.
constexpr QSize UsualFrame(16, 40);

}  // namespace

void MainWindow::LayOut() {
    const MainWindowGeometry g = MainWindowGeometry::For(width(), height());
    versionLabel_->setGeometry(Rect(g.versionLabel));
    if (outputStatusLabel_) outputStatusLabel_->setGeometry(Rect(g.outputStatus));
    if (outputChoice_) outputChoice_->setGeometry(Rect(g.outputChoice));
    programStrip_->setGeometry(Rect(g.programStrip));
    visualiserPanel_->setGeometry(Rect(g.visualiser));
    mixerPanel_->setGeometry(Rect(g.mixer));

    const auto boxes = ProgramStripLayout(g.programStrip.width);
    // Both lengths are tested, as there may be more panels than boxes; a panel without a box keeps
    // its old place.
    for (size_t j = 0; j < programPanels_.size() && j < boxes.size(); ++j)
        programPanels_[j]->setGeometry(Rect(boxes[j]));

    if (fixturesHint_) fixturesHint_->setGeometry(0, 0, g.visualiser.width, g.visualiser.height);
    // Has to run before the columns and tiles are read below, since it sets their boxes for the
    // new size.
    state_.viz.LayOut(g.visualiser.width, g.visualiser.height);
    const auto& columns = state_.viz.Columns();
    const auto& tiles = state_.viz.Tiles();
    // The panel lists hold the columns first and the tiles after them: with 6 columns, panel 7
    // takes tiles[1]. Whatever creates the panels must keep this order.
    for (size_t k = 0; k < vizColourPanels_.size(); ++k) {
        const Visualiser::Column& c = k < columns.size() ? columns[k] : tiles[k - columns.size()];
        vizColourPanels_[k]->setGeometry(Rect(c.colour));
        vizWhitePanels_[k]->setGeometry(Rect(c.white));
        vizNamePanels_[k]->setGeometry(Rect(c.name));
    }

    Fader* const faders[] = {redFader_, greenFader_, blueFader_, whiteFader_};
    for (size_t i = 0; i < 4; ++i) {
        Fader* fader = faders[i];
        // Only the top and the height are set; the fader keeps its x and width.
        fader->setGeometry(fader->x(), 88, fader->width(), g.faderHeight);
        // The white fader's label may read "Suwak": wider than the fader, centred under it.
        const int spare = i == static_cast<size_t>(FaderWhite) ? 12 : 0;
        // Widening by `spare` on both sides keeps the centre: a fader at x 100, 20 wide, gets a
        // label from 88, 44 wide, and both are centred on 110.
        faderLetters_[i]->setGeometry(fader->x() - spare, 88 + g.faderHeight + 2, fader->width() + 2 * spare,
                                      13);
    }
}

// Example: available 1024x768, frame 16x40, wanted 1200x700, minimum 640x480. The room is
// 1008x728, the client area 1008x700 and the result 1024x740.
QRect StartGeometry(QSize wanted, QSize minimum, const QRect& available, QSize frame) {
    const QSize room = available.size() - frame;
    // The minimum is applied last and wins, so on a very small screen the window may be larger
    // than the room.
    const QSize size(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                     std::max(minimum.height(), std::min(wanted.height(), room.height())));
    QRect framed(QPoint(0, 0), size + frame);
    framed.moveCenter(available.center());
    return framed;
}

void PlaceOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect framed =
        StartGeometry(QSize(MainWindowGeometry::DefaultWidth, MainWindowGeometry::DefaultHeight),
                      window->minimumSize(), screen->availableGeometry(), UsualFrame);
    // resize() takes the client size, so the frame comes off again; move() places a top-level
    // window by its frame, so the corner is used as it is.
    window->resize(framed.size() - UsualFrame);
    window->move(framed.topLeft());
}

}  // namespace zeridud

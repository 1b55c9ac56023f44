/*
 * Draws a scene list as a row of tiles, turns mouse input into OnChoose and OnMove calls, and
 * offers the same tiles to accessibility clients. The widget never edits the list: it works on its
 * own copy, which changes in Show alone, so a click has a visible effect once the owner passes the
 * new list back. A press calls OnChoose and then reads the selection again, so a newly picked tile
 * can be dragged at once if the owner calls Show from inside that callback. The accessible classes
 * keep tile indexes and read names, places and selection from the widget at each query.
 */
#include "ui/program_editor/scene_timeline.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <map>

#include "editing/scene_time.h"
#include "ui/widgets/panel.h"

namespace zeridud {

namespace {

const QColor TileGround(44, 44, 44);
const QColor SelectedGround(58, 86, 128);
const QColor TileText(227, 227, 227);
const QColor CurrentFrame(250, 214, 80);
const QColor PlayingFrame(255, 0, 0);
const QColor DropMark(250, 214, 80);

}  // namespace

SceneTimeline::SceneTimeline(QWidget* parent) : QWidget(parent) {
    setObjectName("sceneTimeline");
    // Qt no longer clears the background with this set, so paintEvent must fill the whole area it
    // is given.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

// One gap leads and one follows each tile: 3 scenes give 4 + 3 * 68 = 208 wide and 62 + 8 = 70
// high. An empty list leaves just the leading gap.
QSize SceneTimeline::sizeHint() const {
    const int count = static_cast<int>(scenes_.Count());
    return {Gap + count * (TileWidth + Gap), TileHeight + 2 * Gap};
}

// The index is not checked here. Tile 2 starts at 4 + 2 * 68 = 140 and covers x 140 to 203.
QRect SceneTimeline::TileRect(size_t index) const {
    return {Gap + static_cast<int>(index) * (TileWidth + Gap), Gap, TileWidth, TileHeight};
}

QString SceneTimeline::TileName(size_t index) const {
    if (index >= scenes_.Count()) return {};
    const Scene& scene = scenes_[index];
    const QString name = scene.fade == FadeOn ? tr("Scena %1, %2, płynna zmiana") : tr("Scena %1, %2");
    // Both arguments go in with one call, so a percent sign in the time text could not be taken
    // for a placeholder. Scenes are numbered from 1 for the reader.
    return name.arg(QString::number(index + 1), QString::fromStdString(SceneTimeText(scene.time)));
}

void SceneTimeline::Show(const SceneList& scenes, bool playing) {
    if (scenes == scenes_ && playing == playing_) return;
    // Both comparisons need the old list, so they come before it is overwritten.
    const bool resized = scenes.Count() != scenes_.Count();
    const bool moved = scenes.CurrentIndex() != scenes_.CurrentIndex();
    scenes_ = scenes;
    playing_ = playing;
    if (resized) resize(sizeHint());
    update();
    // A screen reader follows the current scene through this event. A changed count is told too,
    // since the same index may then stand for another scene.
    if ((moved || resized) && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(static_cast<int>(scenes_.CurrentIndex()));
        QAccessible::updateAccessibility(&focus);
    }
}

std::optional<size_t> SceneTimeline::TileAt(QPoint point) const {
    // Points left of the first tile are turned away before the division, which rounds towards zero
    // and would otherwise put them in slot 0.
    if (point.x() < Gap || point.y() < Gap || point.y() >= Gap + TileHeight) return std::nullopt;
    const int slot = (point.x() - Gap) / (TileWidth + Gap);
    if ((point.x() - Gap) % (TileWidth + Gap) >= TileWidth) return std::nullopt;  // in a gap
    if (slot < 0 || static_cast<size_t>(slot) >= scenes_.Count()) return std::nullopt;
    return static_cast<size_t>(slot);
}

size_t SceneTimeline::DropIndexAt(QPoint point) const {
    // Adding half a step rounds to the nearest gap: x = 37 gives (33 + 34) / 68 = 0, before the
    // first tile, and x = 38 gives 1, after it. The height of the point plays no part, so a drag
    // that strays above or below the row keeps its place.
    const int slot = (point.x() - Gap + (TileWidth + Gap) / 2) / (TileWidth + Gap);
    // A negative slot is raised to 0 before the cast, for it would wrap to a huge number and land
    // at the end. Count itself is allowed and means behind the last scene.
    return std::clamp<size_t>(static_cast<size_t>(std::max(slot, 0)), 0, scenes_.Count());
}

void SceneTimeline::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    QFont small = font();
    // A font set in pixels reports a point size of -1; the lower bound covers that as well as very
    // small fonts.
    small.setPointSizeF(std::max(6.0, font().pointSizeF() - 2));
    painter.setFont(small);
    // Only the tiles the repainted area touches: a long program costs what is in view.
    const int step = TileWidth + Gap;
    const int first = std::max(0, (event->rect().left() - Gap) / step);
    // With no scenes this is -1 and the loop does not run.
    const int last = std::min(static_cast<int>(scenes_.Count()) - 1, (event->rect().right() - Gap) / step);
    for (int i = first; i <= last; ++i) PaintTile(painter, static_cast<size_t>(i));
    if (dragging_ && dropIndex_) {
        // The mark lies in the gap before the drop index: index 1 gives x = 70, drawn over 69 to
        // 71, between the tiles that end at 67 and start at 72. It comes after the tiles so that
        // none covers it.
        const int x = Gap / 2 + static_cast<int>(*dropIndex_) * step;
        painter.fillRect(QRect(x - 1, 0, 3, height()), DropMark);
    }
}

// The index must be below Count; paintEvent limits its loop to that.
void SceneTimeline::PaintTile(QPainter& painter, size_t index) const {
    const Scene& scene = scenes_[index];
    const QRect tile = TileRect(index);
    painter.fillRect(tile, scenes_.IsSelected(index) ? SelectedGround : TileGround);
    painter.setPen(TileText);
    const QRect inner = tile.adjusted(4, 2, -4, -2);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::number(index + 1));
    if (scene.fade == FadeOn) {
        // A ramp: this scene fades into the next.
        const QRect ramp(inner.right() - 14, inner.top() + 3, 14, 9);
        painter.drawLine(ramp.bottomLeft(), ramp.topRight());
        painter.drawLine(ramp.topRight(), QPoint(ramp.right(), ramp.bottom()));
    }
    if (swatches_) {
        const std::vector<uint32_t> colours = swatches_(scene.channels);
        if (!colours.empty()) {
            const int count = static_cast<int>(colours.size());
            // The inner width is 56, so 8 colours get 7 pixels each. With 30 the minimum of 3
            // applies, 56 / 3 = 18 are shown and the rest are left out. Several swatches each give
            // up a pixel as a divider; a single one uses the full width.
            const int width = std::max(3, inner.width() / count);
            const int shown = std::min(count, inner.width() / width);
            for (int k = 0; k < shown; ++k)
                painter.fillRect(QRect(inner.left() + k * width, inner.top() + 18, width - (shown > 1), 18),
                                 Panel::ToQColor(colours[static_cast<size_t>(k)]));
        }
    }
    painter.drawText(inner, Qt::AlignHCenter | Qt::AlignBottom,
                     QString::fromStdString(SceneTimeText(scene.time)));
    if (index == scenes_.CurrentIndex()) {
        painter.setPen(QPen(playing_ ? PlayingFrame : CurrentFrame, 2));
        // The inset of 1 keeps the 2 pixel pen inside the tile, so the frame does not spill into
        // the gaps.
        painter.drawRect(tile.adjusted(1, 1, -1, -1));
    }
}

void SceneTimeline::mousePressEvent(QMouseEvent* event) {
    // Cleared before the button is checked, so pressing another button during a drag abandons it.
    pressedTile_.reset();
    dragging_ = false;
    if (event->button() != Qt::LeftButton) return;
    const std::optional<size_t> tile = TileAt(event->position().toPoint());
    if (!tile) return;
    const auto mods = event->modifiers();
    // Read before OnChoose, which may replace the selection through Show.
    const bool partOfMany = scenes_.IsSelected(*tile) && scenes_.Selection().size() > 1;
    if (mods & Qt::ControlModifier) {
        if (OnChoose) OnChoose(*tile, SceneList::Pick::Toggle);
    } else if (mods & Qt::ShiftModifier) {
        if (OnChoose) OnChoose(*tile, SceneList::Pick::Range);
    } else if (!partOfMany) {
        if (OnChoose) OnChoose(*tile, SceneList::Pick::Only);
    }
    // A plain press on one of several selected scenes may start a drag of them all; it picks
    // that scene alone only when released without one.
    if (scenes_.IsSelected(*tile)) pressedTile_ = *tile;
    // With Ctrl or Shift the choice was already made on the press, so nothing is left for the
    // release.
    deferredPick_ = partOfMany && !(mods & (Qt::ControlModifier | Qt::ShiftModifier));
    pressPoint_ = event->position().toPoint();
}

void SceneTimeline::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedTile_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint at = event->position().toPoint();
    // Small jitters stay a click. Once the drag has begun the distance no longer matters, so going
    // back to the start does not cancel it.
    if (!dragging_ && (at - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
    dragging_ = true;
    dropIndex_ = DropIndexAt(at);
    update();
}

void SceneTimeline::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The press state is copied and cleared first, so a callback that calls back into the widget
    // finds it at rest.
    const std::optional<size_t> pressed = pressedTile_;
    const bool dropped = dragging_;
    const std::optional<size_t> before = dropIndex_;
    pressedTile_.reset();
    dragging_ = false;
    dropIndex_.reset();
    update();
    if (dropped && before) {
        if (OnMove) OnMove(*before);
    } else if (pressed && deferredPick_) {
        if (OnChoose) OnChoose(*pressed, SceneList::Pick::Only);
    }
}

namespace {

class TimelineAccessible;

// One tile as a list item: its name, whether it is selected or current, and "press" to go there.
class TileAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The tile stands for a position, not a scene: after a move it describes whichever scene is
    // now at that index.
    TileAccessible(SceneTimeline* timeline, size_t index) : timeline_(timeline), index_(index) {}

    // The pointer turns null when the widget is destroyed, and a shorter list can leave the index
    // past the end; clients may still hold the tile in both cases.
    bool isValid() const override { return timeline_ && index_ < timeline_->Scenes().Count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return timeline_ ? timeline_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(timeline_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? timeline_->TileName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect tile = timeline_->TileRect(index_);
        return {timeline_->mapToGlobal(tile.topLeft()), tile.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = s.focusable = true;
        s.multiSelectable = true;
        s.selected = timeline_->Scenes().IsSelected(index_);
        // Focus here means the current scene, not keyboard focus.
        s.focused = index_ == timeline_->Scenes().CurrentIndex();
        s.invisible = !timeline_->isVisible();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the action base sits at another address than the object, and
        // void* would lose that offset.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Picks at once, even when the tile is one of several selected, where a mouse press would
        // wait for the release.
        if (isValid() && name == pressAction() && timeline_->OnChoose)
            timeline_->OnChoose(index_, SceneList::Pick::Only);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    size_t Index() const { return index_; }

private:
    QPointer<SceneTimeline> timeline_;
    size_t index_;
};

class TimelineAccessible : public QAccessibleWidget {
public:
    explicit TimelineAccessible(SceneTimeline* timeline)
        : QAccessibleWidget(timeline, QAccessible::List, SceneTimeline::tr("Sceny programu")) {}
    ~TimelineAccessible() override {
        // The tiles have no QObject whose end would remove them from Qt's registry, so they are
        // deleted by id here.
        for (auto [index, id] : tiles_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(Timeline()->Scenes().Count()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Each tile is made on first request and reused after that, so a client gets the same
        // interface for the same index. Entries past the end of a shortened list stay and become
        // valid again if it grows.
        auto [it, added] = tiles_.try_emplace(static_cast<size_t>(index), 0);
        if (added)
            it->second = QAccessible::registerAccessibleInterface(
                new TileAccessible(Timeline(), static_cast<size_t>(index)));
        return QAccessible::accessibleInterface(it->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* tile = dynamic_cast<const TileAccessible*>(child);
        return tile && tile->isValid() ? static_cast<int>(tile->Index()) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Timeline()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (Timeline()->TileRect(static_cast<size_t>(i)).contains(local)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // An index outside the list gives null through the check in child.
        return child(static_cast<int>(Timeline()->Scenes().CurrentIndex()));
    }

private:
    SceneTimeline* Timeline() const { return static_cast<SceneTimeline*>(widget()); }
    mutable std::map<size_t, QAccessible::Id> tiles_;
};

QAccessibleInterface* TimelineFactory(const QString&, QObject* object) {
    // SceneTimeline has no Q_OBJECT, so its class name reads as QWidget and only the cast can tell
    // it apart. Null leaves other objects to the remaining factories.
    if (auto* timeline = dynamic_cast<SceneTimeline*>(object)) return new TimelineAccessible(timeline);
    return nullptr;
}

}  // namespace

void InstallSceneTimelineAccessibility() {
    static bool installed = false;
    // A second call would otherwise register the factory again.
    if (installed) return;
    installed = true;
    QAccessible::installFactory(TimelineFactory);
}

}  // namespace zeridud

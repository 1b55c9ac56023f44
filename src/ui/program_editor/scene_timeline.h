#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "model/scene_list.h"

namespace zeridud {

// The program as a row of tiles, one per scene in playing order: its number, a swatch per
// visualiser group in the colours the visualiser would show, its time and a mark for a fade. The
// current scene has a frame, the selected ones a lighter ground, the one playing a red frame.
// A click picks a scene (Ctrl adds, Shift picks a range) and a drag of the selection moves it.
// It sits in a scroll area and paints only the tiles in view.
class SceneTimeline : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(SceneTimeline)

public:
    using Swatches = std::function<std::vector<uint32_t>(const std::array<uint8_t, ChannelCount>&)>;

    explicit SceneTimeline(QWidget* parent = nullptr);

    // What to show; repaints only when something differs.
    void Show(const SceneList& scenes, bool playing);
    void SetSwatches(Swatches swatches) { swatches_ = std::move(swatches); }

    std::function<void(size_t index, SceneList::Pick how)> OnChoose;
    std::function<void(size_t before)> OnMove;

    const SceneList& Scenes() const { return scenes_; }
    bool Playing() const { return playing_; }
    // Tile `index`'s place in the widget.
    QRect TileRect(size_t index) const;
    // How a screen reader reads tile `index`: "Scena 3, 0:02,50, płynna zmiana" in Polish.
    QString TileName(size_t index) const;

    static constexpr int TileWidth = 64;
    static constexpr int TileHeight = 62;
    static constexpr int Gap = 4;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<size_t> TileAt(QPoint point) const;
    // Where a drop at `point` would put the moved scenes: in front of this index.
    size_t DropIndexAt(QPoint point) const;
    void PaintTile(QPainter& painter, size_t index) const;

    SceneList scenes_;
    bool playing_ = false;
    Swatches swatches_;
    // A press on a selected tile waits for the release or a drag before it picks anything.
    std::optional<size_t> pressedTile_;
    QPoint pressPoint_;
    bool deferredPick_ = false;
    bool dragging_ = false;
    std::optional<size_t> dropIndex_;
};

// Lets screen readers, and tests through the accessibility interfaces, read the tiles and pick one.
void InstallSceneTimelineAccessibility();

}  // namespace zeridud

// Prints how long the program editor's timeline takes to redraw a program of 255 scenes: the whole
// strip at once (every tile, as a screenshot would), and the part in view after a click changes
// the current scene, which is what the user waits for. A frame at 60 Hz leaves 16 ms.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "ui/program_editor/scene_timeline.h"

using namespace zeridud;

namespace {

struct Figures {
    double median = 0, worst = 0;
};

template <typename Work>
Figures Time(int runs, Work work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work(i);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<Scene> scenes(MaxScenesPerProgram);
    for (size_t i = 0; i < scenes.size(); ++i) {
        scenes[i].time = static_cast<uint32_t>(1 + i * 7 % 400);
        scenes[i].fade = i % 3 ? FadeOn : 0;
        for (size_t c = 0; c < ChannelCount; ++c)
            scenes[i].channels[c] = static_cast<uint8_t>(i * 31 + c * 17);
    }
    SceneList list(scenes, Scene{});

    QScrollArea view;
    auto* timeline = new SceneTimeline;
    view.setWidget(timeline);
    view.resize(7 * (SceneTimeline::TileWidth + SceneTimeline::Gap) + SceneTimeline::Gap, 90);
    // Ten visualiser groups of RGB fixtures, as a club rig might have.
    timeline->SetSwatches([](const std::array<uint8_t, ChannelCount>& ch) {
        std::vector<uint32_t> colours;
        for (size_t g = 0; g < 10; ++g)
            colours.push_back(ch[3 * g] + ch[3 * g + 1] * 256u + ch[3 * g + 2] * 65536u);
        return colours;
    });
    timeline->Show(list, false);
    view.show();
    QApplication::processEvents();

    QImage strip(timeline->size(), QImage::Format_RGB32);
    timeline->render(&strip);  // fonts and glyph caches, once
    const Figures whole = Time(50, [&](int) { timeline->render(&strip); });
    const Figures click = Time(200, [&](int i) {
        list.Choose(static_cast<size_t>(i % 7), SceneList::Pick::Only);
        timeline->Show(list, false);
        view.viewport()->repaint();
    });
    std::printf("timeline of %zu scenes, %d x %d px\n", list.Count(), timeline->width(), timeline->height());
    std::printf("  whole strip redrawn:          median %.2f ms, worst %.2f ms\n", whole.median, whole.worst);
    std::printf("  view after a click (7 tiles): median %.2f ms, worst %.2f ms\n", click.median, click.worst);
    return 0;
}

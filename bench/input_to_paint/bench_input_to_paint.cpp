// Prints the time from an input event to the paint that shows it, through the whole editor: a click
// on a visualiser group until the faders show the group, a fader move until the timeline's current
// tile shows the colour, a scene command until the timeline shows the next scene, and a playback
// step (on a thread of its own, as playback's clock runs) until the visualiser shows the new levels.
// One frame at 40 frames a second is 25 ms. Run it on Qt's offscreen platform (the default here) or
// under Xvfb with QT_QPA_PLATFORM=xcb.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "app/application.h"
#include "dmx/converter_device.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "fixture_device.h"
#include "platform/scripted_prompts.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"

using namespace zeridud;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Events = 250;

// When `widget` last painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    std::atomic<int64_t> lastPaint{0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) lastPaint = Clock::now().time_since_epoch().count();
        return QObject::eventFilter(watched, event);
    }
};

// A negative figure: no paint came within the limit.
void Print(const char* what, std::vector<double> ms) {
    const auto missed = std::count_if(ms.begin(), ms.end(), [](double m) { return m < 0; });
    std::erase_if(ms, [](double m) { return m < 0; });
    if (missed > 0) std::printf("  %-44s %td events drew nothing within 2 s\n", what, missed);
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    std::printf("  %-44s median %6.2f ms  p99 %6.2f ms  max %6.2f ms  (n=%zu)\n", what, at(0.5), at(0.99),
                ms.back(), ms.size());
}

// `input` at `start`, then the event loop runs until `widget` has painted after it.
double UntilPainted(PaintWatch& watch, const std::function<int64_t()>& input) {
    const int64_t start = input();
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (watch.lastPaint.load() <= start && Clock::now() < giveUp)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (watch.lastPaint.load() <= start) return -1;
    return std::chrono::duration<double, std::milli>(Clock::duration(watch.lastPaint.load() - start)).count();
}

int64_t Now() { return Clock::now().time_since_epoch().count(); }

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qt(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench_input_to_paint." + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string working = (dir / "config.led").string();
    const std::string trace = (dir / "trace.txt").string();

    // A club of three RGB groups; program 1 of twelve scenes of other colours, each fading into the
    // next over two playback steps, so that every step changes the lights.
    Project project;
    project.devices = {test::MakeFixture(u"lewa", 1, RGB, 1), test::MakeFixture(u"środek", 4, RGB, 2),
                       test::MakeFixture(u"prawa", 7, RGB, 3)};
    for (int s = 0; s < 12; ++s) {
        Scene scene;
        scene.time = 1;
        scene.fade = FadeOn;
        for (size_t c = 0; c < 9; ++c) scene.channels[c] = static_cast<uint8_t>((s * 37 + c * 53) % 256);
        project.programs[0].scenes.push_back(scene);
    }
    if (!WriteFileAtomically(working, EncodeProject(project))) return 1;

    ScriptedPrompts prompts;
    auto clock = std::make_unique<ManualTicker>();
    ManualTicker& playbackClock = *clock;
    auto app = std::make_unique<Application>(prompts, OutputChoice{.tracePath = trace}, working,
                                             MakeConverterDevice(trace, ConverterDevice::LineTiming::None),
                                             nullptr, std::move(clock));
    app->Main().show();
    if (!QTest::qWaitForWindowExposed(&app->Main())) return 1;
    const test::MainWindowWidgets main(app->Main());
    QTest::mouseClick(main.editProgramButton, Qt::LeftButton);
    ProgramEditorWindow& editor = app->ProgramEditor();
    if (!QTest::qWaitForWindowExposed(&editor)) return 1;
    const test::ProgramEditorWidgets editorUi(editor);
    QTest::qWait(200);

    std::printf("input event to the paint that shows it, %s:\n", qPrintable(QGuiApplication::platformName()));
    // `input(i)` for event i, timed from its start (what it returns) to the paint of `shows`.
    auto measure = [](const char* what, QWidget* shows, const std::function<int64_t(int)>& input) {
        PaintWatch watch(shows);
        std::vector<double> ms;
        for (int i = 0; i < Events; ++i) ms.push_back(UntilPainted(watch, [&] { return input(i); }));
        Print(what, ms);
    };
    auto clicking = [](QWidget* widget, std::function<QPoint(int)> at = nullptr) {
        return [widget, at](int i) {
            const int64_t start = Now();
            QTest::mouseClick(widget, Qt::LeftButton, {}, at ? at(i) : QPoint());
            return start;
        };
    };
    // Group 2 in and out of the selection: the faders show group 2, then group 1 again.
    QTest::mouseClick(main.vizColourPanels[0], Qt::LeftButton);
    measure("click on a group -> the faders", main.redFader, clicking(main.vizColourPanels[1]));
    measure("fader move -> the current tile", editorUi.timeline, clicking(main.redFader, [&](int i) {
                return QPoint(main.redFader->width() / 2, 30 + (i % 2) * 150);
            }));
    measure("next scene -> the timeline", editorUi.timeline, clicking(editorUi.nextSceneButton));
    QTest::mouseClick(editorUi.playButton, Qt::LeftButton);
    measure("playback step (its own thread) -> the visualiser", main.vizColourPanels[0], [&](int) {
        std::atomic<int64_t> start{0};
        std::thread step([&] {
            start = Now();
            playbackClock.Tick();
        });
        step.join();
        return start.load();
    });
    QTest::mouseClick(editorUi.stopButton, Qt::LeftButton);
    app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return 0;
}

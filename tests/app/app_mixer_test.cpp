#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <random>

#include "app/application.h"
#include "dmx/converter_device.h"
#include "files/project_file.h"
#include "fixture_device.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/main_window/main_window_widgets.h"
#include "wire_trace.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using Levels = std::array<uint8_t, 3>;

// Three RGB groups of different colours, and a person who clicks a group, waits a moment and clicks
// a fader's track, twenty times over. The faders show the group just clicked before the next click,
// so a fader move writes that group's own levels with the moved one changed; what goes out on the
// line at the end is exactly what was set, group by group. The person's pauses are real; the output
// ticks here. Run on Qt's offscreen platform and, from the test command, through a real X server.
TEST(MixerFollowsTheSelection, EveryGroupEndsWithExactlyTheLevelsThePersonSet) {
    QStandardPaths::setTestModeEnabled(true);
    test::TempDir dir;
    ScriptedPrompts prompts;
    std::array<Levels, 3> levels{{{200, 10, 10}, {10, 200, 10}, {10, 10, 200}}};
    Project project;
    project.devices = {test::MakeFixture(u"lewa", 1, RGB, 1), test::MakeFixture(u"środek", 4, RGB, 2),
                       test::MakeFixture(u"prawa", 7, RGB, 3)};
    Scene scene;
    scene.time = DefaultSceneTime;
    for (size_t g = 0; g < 3; ++g)
        std::copy(levels[g].begin(), levels[g].end(),
                  scene.channels.begin() + static_cast<std::ptrdiff_t>(3 * g));
    project.programs[0].scenes = {scene};
    const std::string working = dir.Path("config.led");
    ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));

    const std::string trace = dir.Path("trace.txt");
    auto outputClock = std::make_unique<ManualTicker>();
    ManualTicker& output = *outputClock;
    auto app = std::make_unique<Application>(prompts, OutputChoice{.tracePath = trace}, working,
                                             MakeConverterDevice(trace, ConverterDevice::LineTiming::None),
                                             std::move(outputClock), std::make_unique<ManualTicker>());
    app->Main().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->Main()));
    const test::MainWindowWidgets ui(app->Main());
    ASSERT_EQ(ui.vizColourPanels.size(), 3u);
    Fader* const faders[] = {ui.redFader, ui.greenFader, ui.blueFader};

    std::mt19937 random(20261217);
    std::vector<size_t> selected;  // as the person made it, the last click last
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const size_t group = random() % 3;
        QTest::mouseClick(ui.vizColourPanels[group], Qt::LeftButton);
        if (const auto at = std::find(selected.begin(), selected.end(), group); at != selected.end())
            selected.erase(at);
        else
            selected.push_back(group);
        QTest::qWait(static_cast<int>(random() % 121));
        if (selected.empty()) continue;  // no faders to click

        const Levels& shown = levels[selected.back()];
        for (size_t f = 0; f < 3; ++f) ASSERT_EQ(faders[f]->Position(), shown[f]) << "fader " << f;
        Fader* fader = faders[random() % 3];
        const int y = 4 + static_cast<int>(random() % static_cast<unsigned>(fader->height() - 8));
        QTest::mouseClick(fader, Qt::LeftButton, {}, QPoint(fader->width() / 2, y));
        const Levels set{static_cast<uint8_t>(faders[0]->Position()),
                         static_cast<uint8_t>(faders[1]->Position()),
                         static_cast<uint8_t>(faders[2]->Position())};
        for (size_t g : selected) levels[g] = set;
    }
    // The frame as it now stands goes out.
    const DmxDevice& device = app->Core().Output()->Device();
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !device.Busy(); }, 2000));
        output.Tick(5);
    }
    app.reset();

    const WireTrace wire = ReadWireTrace(dir.Path("trace.txt"));
    ASSERT_EQ(wire.error, "");
    ASSERT_FALSE(wire.frames.empty());
    const std::vector<uint8_t>& last = wire.frames.back();
    ASSERT_EQ(last.size(), 49u);
    for (size_t g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Levels({last[1 + 3 * g], last[2 + 3 * g], last[3 + 3 * g]}), levels[g]);
    }
    EXPECT_TRUE(std::all_of(last.begin() + 10, last.end(), [](uint8_t b) { return b == 0; }));
}

// Idle, the editor runs no timer but the converter's hot-plug look-up: every window draws what it
// is told when it is told, and the copy of unsaved work is written once, shortly after a change.
TEST(IdleEditor, RunsNoTimerButTheHotPlugLookUp) {
    QStandardPaths::setTestModeEnabled(true);
    test::TempDir dir;
    ScriptedPrompts prompts;
    Project project;
    project.devices = {test::MakeFixture(u"bar", 1, RGB, 1)};
    project.programs[0].scenes.resize(2);
    const std::string working = dir.Path("config.led");
    ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
    Application app(prompts, dir.Path("trace.txt"), working);
    app.OfferUnsavedWork();
    app.Main().show();
    const test::MainWindowWidgets ui(app.Main());
    QTest::mouseClick(ui.editProgramButton, Qt::LeftButton);  // every window made and one shown
    QTest::mouseClick(ui.vizColourPanels.at(0), Qt::LeftButton);
    QTest::mouseClick(ui.redFader, Qt::LeftButton, {}, QPoint(ui.redFader->width() / 2, 40));
    QWidget* const windows[] = {&app.Main(), &app.ProgramEditor(), &app.FixtureTable(),
                                &app.ProgrammingDialog()};
    auto running = [&] {
        std::vector<std::string> names;
        for (QWidget* window : windows)
            for (const QTimer* timer : window->findChildren<QTimer*>())
                if (timer->isActive()) names.push_back(timer->objectName().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The unsaved work's copy waits for a moment after the change; then only the look-up is left.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return running() == std::vector<std::string>{"outputPollTimer"}; }, 5000))
        << ::testing::PrintToString(running());
    QTest::qWait(300);
    EXPECT_EQ(running(), std::vector<std::string>{"outputPollTimer"});
}

}  // namespace
}  // namespace zeridud

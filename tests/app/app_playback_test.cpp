#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>
#include <thread>

#include "app/application.h"
#include "controller/programming_fixtures.h"
#include "dmx/converter_device.h"
#include "files/project_file.h"
#include "platform/scripted_prompts.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/program_editor/scene_timeline.h"
#include "wire_trace.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// Channel 48 keeps one value in every scene, so that a shifted or mixed frame shows.
constexpr uint8_t Channel48 = 99;

Scene MakeScene(uint8_t channel1, uint32_t time, uint8_t fade) {
    Scene scene;
    scene.time = time;
    scene.fade = fade;
    scene.channels[0] = channel1;
    scene.channels[47] = Channel48;
    return scene;
}

// The editor with program 1 made of `scenes`, on the recording converter, the editor window open,
// with playback and the output ticked here.
class ApplicationPlaybackOnManualTicks : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<Application> app;
    ProgramEditorWindow* editor = nullptr;
    ManualTicker* playback = nullptr;
    ManualTicker* output = nullptr;

    void Open(const std::vector<Scene>& scenes) {
        Project project;
        project.programs[0].scenes = scenes;
        WriteBytes(dir / "config.led", EncodeProject(project));
        const std::string trace = (dir / "trace.txt").string();
        auto playbackClock = std::make_unique<ManualTicker>();
        auto outputClock = std::make_unique<ManualTicker>();
        playback = playbackClock.get();
        output = outputClock.get();
        app = std::make_unique<Application>(prompts, OutputChoice{.tracePath = trace},
                                            (dir / "config.led").string(),
                                            MakeConverterDevice(trace, ConverterDevice::LineTiming::None),
                                            std::move(outputClock), std::move(playbackClock));
        app->Main().show();
        QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton,
                          Qt::LeftButton);  // "Edytuj program"
        editor = &app->ProgramEditor();
        ASSERT_TRUE(editor->isVisible());
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // One preview frame on the line: the output's five ticks, once the converter wrote the last one.
    void Frame() {
        const DmxDevice& device = app->Core().Output()->Device();
        for (int wait = 0; device.Busy() && wait < 20000; ++wait)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        output->Tick(5);
    }
    // A playback step, then the frame that carries it.
    void Step() {
        playback->Tick();
        Frame();
    }
    EditState& Edit() { return app->Core().State().edit; }

    std::vector<Scene> StoredProgram1() {
        auto project = DecodeProject(ReadBytes(dir / "config.led"));
        return project ? project->programs[0].scenes : std::vector<Scene>{};
    }

    // Closes the editor and returns channel 1 of every frame that went out, after checking that each
    // is a preview frame whose other channels are as every scene has them.
    std::vector<uint8_t> CloseAndReadChannel1() {
        app.reset();
        const WireTrace wire = ReadWireTrace(dir / "trace.txt");
        EXPECT_EQ(wire.error, "");
        std::vector<uint8_t> values;
        for (const auto& f : wire.frames) {
            EXPECT_EQ(f.size(), 49u);
            if (f.size() != 49) break;
            EXPECT_EQ(f[0], 0x00);
            EXPECT_TRUE(std::all_of(f.begin() + 2, f.end() - 1, [](uint8_t b) { return b == 0; }));
            EXPECT_EQ(f[48], Channel48);
            values.push_back(f[1]);
        }
        return values;
    }
};

// The click and the frame after it: how long the click takes to reach the lights is bench_input_to_paint's
// to say (to the screen) and the output cycle's (a frame every 25 ms).
TEST_F(ApplicationPlaybackOnManualTicks, AClickOnATilePutsItsSceneOnTheWire) {
    std::vector<Scene> twelve;
    for (uint8_t i = 1; i <= 12; ++i) twelve.push_back(MakeScene(static_cast<uint8_t>(i * 10), 20, 0));
    Open(twelve);
    SceneTimeline* timeline = test::ProgramEditorWidgets(*editor).timeline;
    ASSERT_EQ(timeline->Scenes().Count(), 12u);
    Frame();  // scene 1 on the wire first
    Frame();

    const QRect ninth = timeline->TileRect(8);
    test::ProgramEditorWidgets(*editor).timelineScroll->ensureVisible(ninth.center().x(), ninth.center().y());
    QTest::mouseClick(timeline, Qt::LeftButton, {}, ninth.center());
    Frame();
    Frame();
    app.reset();

    const WireTrace wire = ReadWireTrace(dir / "trace.txt");
    ASSERT_EQ(wire.error, "");
    std::vector<uint8_t> channel1;
    for (const auto& frame : wire.frames) channel1.push_back(frame[1]);
    EXPECT_EQ(channel1, (std::vector<uint8_t>{10, 10, 90, 90})) << "straight from scene 1 to scene 9";
}

TEST_F(ApplicationPlaybackOnManualTicks, PlayFadesOnTheWireAsTheControllerWill) {
    Open({
        MakeScene(10, 2, FadeOn),  // 10 to 200 in four 25 ms ticks
        MakeScene(200, 2, 0),      // held, then the next scene at once
        MakeScene(0, 1, FadeOn),   // 0 to 255 in two ticks
        MakeScene(255, 1, 0),      // held, then the next scene at once
        MakeScene(77, 2, FadeOn),  // the last scene fades into the first
    });
    // Channel 1 at each 25 ms step of one pass through the program, from the first step after the
    // start: the fades land on the next scene as it begins, a held scene changes at once at its end.
    const std::vector<uint8_t> pass = {57,  105, 152, 200, 200, 200, 200, 0,
                                       127, 255, 255, 77,  60,  43,  26,  10};

    Frame();  // scene 1 before "Play"
    Click(test::ProgramEditorWidgets(*editor).playButton);
    Step();                                    // the start: scene 1 again
    for (int i = 0; i < 10 * 16; ++i) Step();  // ten passes
    Click(test::ProgramEditorWidgets(*editor).stopButton);
    Frame();
    const std::vector<uint8_t> values = CloseAndReadChannel1();

    // A frame for every step, in order; after "Stop" the first scene, as stored.
    std::vector<uint8_t> expected = {10, 10};
    for (int p = 0; p < 10; ++p) expected.insert(expected.end(), pass.begin(), pass.end());
    expected.push_back(10);
    EXPECT_EQ(values, expected);
}

TEST_F(ApplicationPlaybackOnManualTicks, StoreDuringAndAfterPlaybackStoresTheScenesAsTheyWere) {
    const std::vector<Scene> program = {MakeScene(0, 40, FadeOn), MakeScene(200, 40, FadeOn)};
    Open(program);
    Click(test::ProgramEditorWidgets(*editor).playButton);

    // While the first scene fades.
    for (int i = 0; i < 3; ++i) Step();
    ASSERT_GT(Edit().LiveFrame()[0], 0);
    Click(test::ProgramEditorWidgets(*editor).storeButton);  // "Zapisz"
    EXPECT_EQ(StoredProgram1(), program);

    // Stopped while the second scene fades back: at once on scene 1 as stored, and so are the lights;
    // a store then stores the program as it was.
    auto inSecondFade = [&] {
        auto lock = Edit().Lock();
        const uint8_t level = lock.WorkingScene().channels[0];
        return lock.Scenes().CurrentIndex() == 1 && level > 0 && level < 200;
    };
    for (int i = 0; i < 200 && !inSecondFade(); ++i) Step();
    ASSERT_TRUE(inSecondFade());
    Click(test::ProgramEditorWidgets(*editor).stopButton);
    {
        auto lock = Edit().Lock();
        EXPECT_EQ(lock.Scenes().CurrentIndex(), 0u);
        EXPECT_EQ(lock.WorkingScene(), program[0]);
    }
    Click(test::ProgramEditorWidgets(*editor).storeButton);
    EXPECT_EQ(StoredProgram1(), program);
    EXPECT_EQ(app->Core().State().edit.project.programs[0].scenes, program);
    Frame();
    const std::vector<uint8_t> values = CloseAndReadChannel1();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0);
}

}  // namespace
}  // namespace zeridud

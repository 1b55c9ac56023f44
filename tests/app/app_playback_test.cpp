#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <map>

#include "app/application.h"
#include "controller/programming_fixtures.h"
#include "files/project_file.h"
#include "platform/scripted_prompts.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/program_editor/scene_timeline.h"
#include "wire_trace.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// Only keeps a broken build from hanging.
constexpr int WaitLimitMs = 60000;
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

// The editor with program 1 made of `scenes`, on the recording converter, the editor window open.
class ApplicationPlaybackTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<Application> app;
    ProgramEditorWindow* editor = nullptr;

    void Open(const std::vector<Scene>& scenes) {
        Project project;
        project.programs[0].scenes = scenes;
        WriteBytes(dir / "config.led", EncodeProject(project));
        app = std::make_unique<Application>(prompts, (dir / "trace.txt").string(),
                                            (dir / "config.led").string());
        app->Main().show();
        QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton,
                          Qt::LeftButton);  // "Edytuj program"
        editor = &app->ProgramEditor();
        ASSERT_TRUE(editor->isVisible());
    }

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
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

TEST_F(ApplicationPlaybackTest, AClickOnATilePutsItsSceneOnTheWire) {
    std::vector<Scene> twelve;
    for (uint8_t i = 1; i <= 12; ++i) twelve.push_back(MakeScene(static_cast<uint8_t>(i * 10), 20, 0));
    Open(twelve);
    SceneTimeline* timeline = test::ProgramEditorWidgets(*editor).timeline;
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeline->Scenes().Count() == 12; }, WaitLimitMs));
    QTest::qWait(100);  // scene 1 on the wire first

    const QRect ninth = timeline->TileRect(8);
    test::ProgramEditorWidgets(*editor).timelineScroll->ensureVisible(ninth.center().x(), ninth.center().y());
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(timeline, Qt::LeftButton, {}, ninth.center());
    QTest::qWait(100);
    app.reset();
    const int64_t clickToClose = sinceClick.nsecsElapsed() / 1000;

    const WireTrace wire = ReadWireTrace(dir / "trace.txt");
    ASSERT_EQ(wire.error, "");
    size_t first = 0;
    while (first < wire.frames.size() && wire.frames[first][1] != 90) ++first;
    ASSERT_LT(first, wire.frames.size()) << "scene 9 never reached the wire";
    EXPECT_EQ(wire.frames[first - 1][1], 10) << "straight from scene 1";
    for (size_t i = first; i < wire.frames.size(); ++i) EXPECT_EQ(wire.frames[i][1], 90);
    // The click was at least clickToClose before the close; what it took at most is printed, not
    // checked, so that a slow machine does not fail the test.
    const int64_t atMost = wire.frameMicros[first] - (wire.closeMicros - clickToClose);
    std::printf("click to scene 9 on the wire: at most %lld us\n", static_cast<long long>(atMost));
}

TEST_F(ApplicationPlaybackTest, PlayFadesOnTheWireAsTheControllerWill) {
    Open({
        MakeScene(10, 2, FadeOn),  // 10 to 200 in four 25 ms ticks
        MakeScene(200, 2, 0),      // held, then the next scene at once
        MakeScene(0, 1, FadeOn),   // 0 to 255 in two ticks
        MakeScene(255, 1, 0),      // held, then the next scene at once
        MakeScene(77, 2, FadeOn),  // the last scene fades into the first
    });
    // Channel 1 over one pass through the program, each value once.
    const std::vector<uint8_t> pass = {10, 57, 105, 152, 200, 0, 127, 255, 77, 60, 43, 26};
    std::map<uint8_t, int> position;
    for (size_t i = 0; i < pass.size(); ++i) position[pass[i]] = static_cast<int>(i);

    Click(test::ProgramEditorWidgets(*editor).playButton);
    QTest::qWait(4000);  // ten passes
    Click(test::ProgramEditorWidgets(*editor).stopButton);
    QTest::qWait(200);
    std::vector<uint8_t> values = CloseAndReadChannel1();

    // After "Stop" the first scene, as stored, is what the lights show.
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 10);
    while (!values.empty() && values.back() == 10) values.pop_back();

    // Playback and output are two 25 ms timers: a value may go out twice, or now and then not at all
    // (a few in a row when a timer thread is held up). So: only values of the pass, always forward
    // through it, never back; each of them out at least once.
    std::map<uint8_t, int> seen;
    int passes = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(position.count(values[i])) << "unexpected level " << int(values[i]) << " at frame " << i;
        ++seen[values[i]];
        if (i == 0 || values[i] == values[i - 1]) continue;
        const int step = (position[values[i]] - position[values[i - 1]] + 12) % 12;
        EXPECT_TRUE(step >= 1 && step <= 6)
            << int(values[i - 1]) << " then " << int(values[i]) << " at frame " << i;
        passes += position[values[i]] < position[values[i - 1]];
    }
    EXPECT_GE(passes, 5);
    for (uint8_t v : pass) EXPECT_GE(seen[v], 1) << "level " << int(v) << " never went out";
}

TEST_F(ApplicationPlaybackTest, StoreDuringAndAfterPlaybackStoresTheScenesAsTheyWere) {
    const std::vector<Scene> program = {MakeScene(0, 40, FadeOn), MakeScene(200, 40, FadeOn)};
    Open(program);
    Click(test::ProgramEditorWidgets(*editor).playButton);

    // While the first scene fades.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Edit().LiveFrame()[0] > 0; }, WaitLimitMs));
    Click(test::ProgramEditorWidgets(*editor).storeButton);  // "Zapisz"
    EXPECT_EQ(StoredProgram1(), program);

    // Stopped while the second scene fades back: at once on scene 1 as stored, and so are the lights;
    // a store then stores the program as it was.
    auto inSecondFade = [&] {
        auto lock = Edit().Lock();
        const uint8_t level = Edit().workingScene.channels[0];
        return lock.Scenes().CurrentIndex() == 1 && level > 0 && level < 200;
    };
    ASSERT_TRUE(QTest::qWaitFor(inSecondFade, WaitLimitMs));
    Click(test::ProgramEditorWidgets(*editor).stopButton);
    {
        auto lock = Edit().Lock();
        EXPECT_EQ(lock.Scenes().CurrentIndex(), 0u);
        EXPECT_EQ(Edit().workingScene, program[0]);
    }
    Click(test::ProgramEditorWidgets(*editor).storeButton);
    EXPECT_EQ(StoredProgram1(), program);
    EXPECT_EQ(app->Core().State().edit.project.programs[0].scenes, program);
    QTest::qWait(100);
    const std::vector<uint8_t> values = CloseAndReadChannel1();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 0);
}

}  // namespace
}  // namespace zeridud

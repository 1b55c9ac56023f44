/*
 * Checks the playback of a program's scenes tick by tick, on two levels. Player calls PlaybackStep
 * directly on an EditState of its own; EditorPlaybackTest runs a SceneEditor on a ManualTicker, so
 * time moves only when a test ticks it. In both, a start takes one tick that only prepares, and a
 * scene then lasts two ticks for each unit of its time. Played levels show in the working scene,
 * and the editor tests check that they stay out of the stored scenes while levels set by the user
 * are kept.
 */
#include "editing/playback.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "editing/editing_test_util.h"
#include "editing/fake_host.h"
#include "editing/scene_editor.h"

namespace zeridud {
namespace {

// Keeps clear of indexes 0 and 1, which the scene helpers use for the id and the edit mark.
constexpr int FadeChannel = 5;

// PlaybackStep on its own, from the tick that starts the program.
class Player {
public:
    // The temporary lock is released at the end of its statement, before Tick takes one of its
    // own. This Tick is the starting one, so the ticks a test counts begin with the first scene's
    // own.
    explicit Player(std::vector<Scene> scenes) {
        edit.Lock().Scenes() = SceneList(std::move(scenes), Scene{});
        Tick();
    }
    // The level is read under the same lock as the step, so it is the one this tick produced.
    uint8_t Tick(int channel = FadeChannel) {
        auto lock = edit.Lock();
        PlaybackStep(lock, state, startRequest);
        return lock.WorkingScene().channels[channel];
    }

    EditState edit;
    PlaybackState state;
    // True from the beginning, so the first PlaybackStep starts the program.
    std::atomic<bool> startRequest{true};
};

// The id is 0 in each, so such scenes differ only in this level, the time and the fade, and can be
// compared whole.
Scene Level(uint8_t value, uint32_t time, uint8_t fade = 0) {
    Scene scene = MakeScene(0, time, fade);
    scene.channels[FadeChannel] = value;
    return scene;
}

// A case plays 2 * time ticks. The two lists may overlap, and an empty one checks nothing.
struct FadeCase {
    uint8_t from;
    uint8_t to;
    uint32_t time;
    std::vector<int> first;  // levels on the first ticks
    std::vector<int> last;   // and on the last ticks of the scene
};

class FadeTest : public ::testing::TestWithParam<FadeCase> {};

// Plays the first scene to its end. The index must still be 0 before each of its 2 * time ticks
// and 1 after the last, so the tick that reaches the target level also moves to the next scene.
TEST_P(FadeTest, LevelsTickByTickAndNextSceneOnTheLastTick) {
    const FadeCase& c = GetParam();
    Player player({Level(c.from, c.time, FadeOn), Level(c.to, 20), Level(77, 20)});
    EXPECT_EQ(player.edit.CopyOfWorkingScene().channels[FadeChannel],
              c.from);  // the starting tick only prepares
    std::vector<int> levels;
    for (uint32_t tick = 0; tick < 2 * c.time; ++tick) {
        EXPECT_EQ(player.edit.CopyOfScenes().CurrentIndex(), 0u);
        levels.push_back(player.Tick());
    }
    EXPECT_EQ(player.edit.CopyOfScenes().CurrentIndex(), 1u);
    EXPECT_EQ(player.edit.CopyOfWorkingScene(), Level(c.to, 20));
    ASSERT_GE(levels.size(), c.first.size() + c.last.size() - (c.last.empty() ? 0 : 0));
    EXPECT_EQ(std::vector<int>(levels.begin(), levels.begin() + c.first.size()), c.first);
    EXPECT_EQ(std::vector<int>(levels.end() - c.last.size(), levels.end()), c.last);
    // The level may stand still but must not turn back, as a wrapped 8-bit value would.
    for (size_t i = 1; i < levels.size(); ++i)
        EXPECT_TRUE(c.to >= c.from ? levels[i] >= levels[i - 1] : levels[i] <= levels[i - 1]);
}

// Fractions are cut off. From 10 to 200 in time 2 is 190 over 4 ticks, 47.5 each: 57.5 gives 57,
// then come 105, 152 from 152.5, and 200. Downwards, 255 to 0 in time 1 passes 127.5 and gives
// 127.
INSTANTIATE_TEST_SUITE_P(Sequences, FadeTest,
                         ::testing::Values(FadeCase{10, 200, 2, {57, 105, 152, 200}, {}},
                                           FadeCase{0, 255, 1, {127, 255}, {}},
                                           FadeCase{255, 0, 1, {127, 0}, {}}, FadeCase{0, 1, 1, {0, 1}, {}},
                                           FadeCase{0, 100, 20, {2, 5, 7, 10}, {97, 100}},
                                           FadeCase{200, 200, 3, {200, 200, 200}, {200}}));

TEST(Playback, ScenesWithoutFadeChangeAtOnceAfterTheirTimes) {
    Player player({Level(1, 20), Level(2, 20), Level(3, 40)});
    std::vector<std::pair<int, int>> changes;  // tick, new level
    // The constructor's tick already shows the first scene, so its level does not count as a
    // change.
    int level = 1;
    for (int tick = 1; tick <= 320; ++tick) {
        const int now = player.Tick();
        if (now != level) changes.emplace_back(tick, now);
        level = now;
    }
    // Times 20, 20 and 40 last 40, 40 and 80 ticks, so the changes come at 40, 80 and 160. The
    // second round repeats them 160 ticks later.
    const std::vector<std::pair<int, int>> expected{{40, 2}, {80, 3}, {160, 1}, {200, 2}, {240, 3}, {320, 1}};
    EXPECT_EQ(changes, expected);
}

TEST(Playback, LastSceneFadesIntoTheFirst) {
    Player player({Level(10, 1), Level(200, 1, FadeOn)});
    std::vector<int> levels;
    for (int tick = 0; tick < 6; ++tick) levels.push_back(player.Tick());
    // The first scene has no fade: it holds 10 for one tick and jumps to 200 on its second. The
    // last scene then fades back over two ticks, 105 and 10, and the round begins again with 10
    // and 200.
    EXPECT_EQ(levels, (std::vector<int>{10, 200, 105, 10, 10, 200}));
}

TEST(Playback, OneSceneProgramStaysOnItsScene) {
    // The only scene is also its own successor, so it fades from 42 to 42. Ten ticks are five
    // rounds of it.
    const Scene only = Level(42, 1, FadeOn);
    Player player({only});
    for (int tick = 0; tick < 10; ++tick) player.Tick();
    EXPECT_EQ(player.edit.CopyOfWorkingScene(), only);
    EXPECT_EQ(player.edit.CopyOfScenes().CurrentIndex(), 0u);
}

TEST(Playback, DegenerateTimesFromFiles) {
    // Time 0 plays one tick, fading or not; the longest time is held without overflowing.
    struct Case {
        uint32_t time;
        uint8_t fade;
        int level;
        uint32_t index;
    };
    for (const Case& c :
         {Case{0, FadeOn, 200, 1}, Case{0, 0, 200, 1}, Case{std::numeric_limits<uint32_t>::max(), 0, 0, 0}}) {
        Player player({Level(0, c.time, c.fade), Level(200, 20)});
        // One tick after the start, time 0 has already moved on to 200 at index 1, while the
        // longest time still holds 0 at index 0.
        EXPECT_EQ(player.Tick(), c.level) << c.time;
        EXPECT_EQ(player.edit.CopyOfScenes().CurrentIndex(), c.index);
        // Twice 4294967295 does not fit in 32 bits, so a count that overflowed could end up at
        // zero or below.
        EXPECT_GE(player.state.remainingTicks, 1);
    }
}

// The editor around playback: what "Play", "Stop" and storing do with the played levels.
class EditorPlaybackTest : public ::testing::Test {
protected:
    static constexpr int Slot = 4;

    // If the editor is playing, the host restarts playback on the newly selected program.
    void Open(std::vector<Scene> scenes, int slot = Slot) {
        host.OpenProgram(editor, slot, std::move(scenes));
    }
    // Playback's clock, stepped here: nothing while stopped.
    void Ticks(int n) { clock.Tick(n); }
    uint8_t Live(int channel = FadeChannel) { return host.edit.LiveFrame()[channel]; }

    FakeHost host;
    // Members are initialised in this order: clock must bind to the ticker before editor takes the
    // pointer over. Afterwards ownedClock is null and clock refers to the ticker handed to the
    // editor.
    std::unique_ptr<ManualTicker> ownedClock = std::make_unique<ManualTicker>();
    ManualTicker& clock = *ownedClock;
    SceneEditor editor{host, std::move(ownedClock)};
    // Tick 1 after Play shows 10, then the fade adds 47.5 a tick: 57 on tick 2, 105 on tick 3, and
    // 200 on tick 5, which also moves to the second scene.
    const std::vector<Scene> program{Level(10, 2, FadeOn), Level(200, 2)};
};

TEST_F(EditorPlaybackTest, PlayedLevelsAreNeverStored) {
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"stop, then store",
         [&] {
             editor.Stop();
             editor.Store();
         }},
        {"store while playing", [&] { editor.Store(); }},
        {"export while playing", [&] { editor.Export(); }},
        {"play again", [&] { editor.Play(); }},
        {"fade box while playing", [&] { editor.SetFade(true, false); }},
        {"insert while playing", [&] { editor.InsertScene(); }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        Open(program);
        editor.Play();
        Ticks(3);
        // The scenes hold 10 and 200, so a 105 found in the list can only have come from playback.
        ASSERT_EQ(Live(), 105);  // in the middle of the fade
        command();
        // The copy is named in the loop header so that it lives as long as the loop that walks its
        // scenes.
        for (const SceneList list = host.edit.CopyOfScenes(); const auto& scene : list.Scenes())
            EXPECT_NE(scene.channels[FadeChannel], 105);
        EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0], program[0]);
        // Playback must be off before the next round, or Open would restart it ahead of that
        // round's own Play.
        editor.Stop();
    }
    // Stored into the project and the working file as well.
    Open(program);
    editor.Play();
    Ticks(3);
    editor.Store();
    EXPECT_EQ(host.edit.project.programs[Slot].scenes, program);
}

TEST_F(EditorPlaybackTest, StopReturnsToFirstSceneAsStoredAndStopsTheClock) {
    Open(program);
    editor.Play();
    EXPECT_TRUE(editor.PlayLocked());
    EXPECT_TRUE(clock.Running());
    Ticks(3);
    EXPECT_EQ(Live(), 105);
    editor.Stop();
    EXPECT_FALSE(editor.PlayLocked());
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(host.edit.CopyOfWorkingScene(), program[0]);
    Ticks(5);  // nothing plays
    EXPECT_EQ(Live(), 10);
    EXPECT_EQ(host.edit.CopyOfScenes().CurrentIndex(), 0u);
    // Storing after Stop must write the program back just as it was opened.
    editor.Store();
    EXPECT_EQ(host.edit.project.programs[Slot].scenes, program);
}

TEST_F(EditorPlaybackTest, FadersMovedDuringPlaybackAreKeptPlayedLevelsAreNot) {
    Open(program);
    editor.Play();
    Ticks(2);
    {
        auto lock = host.edit.Lock();
        // Channel 7 is 0 in both scenes, so playback does not move it and the 33 can only be the
        // user's. Channel 5 stands at 57 by then and must be stored as 10.
        lock.WorkingScene().channels[7] = 33;
    }
    editor.Store();
    Scene expected = program[0];
    expected.channels[7] = 33;
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0], expected);
}

TEST_F(EditorPlaybackTest, PlayStartsWithTheUncommittedEditAndPlayAgainRestarts) {
    Open(program);
    {
        auto lock = host.edit.Lock();
        lock.WorkingScene().channels[9] = 50;
    }
    editor.Play();
    Ticks(1);
    EXPECT_EQ(Live(9), 50);
    // Six ticks in all: one to start and four for the first scene, so the sixth falls in the
    // second scene.
    Ticks(5);
    EXPECT_EQ(host.edit.CopyOfScenes().CurrentIndex(), 1u);
    editor.Play();
    // A repeated Play goes back to the first scene on the next tick, without finishing the second.
    Ticks(1);
    EXPECT_EQ(host.edit.CopyOfScenes().CurrentIndex(), 0u);
    EXPECT_EQ(Live(), 10);
}

TEST_F(EditorPlaybackTest, ProgramSwitchWhilePlayingStartsTheNewProgram) {
    const std::vector<Scene> other{Level(1, 1), Level(2, 1)};
    host.edit.project.programs[7].scenes = other;
    Open(program);
    editor.Play();
    Ticks(3);
    // Switches in the middle of a fade. One tick then starts the new program on its first scene,
    // and two more play that scene's time of 1 and reach the second.
    host.SelectProgram(editor, 7);
    EXPECT_TRUE(editor.Playing());
    Ticks(1);
    EXPECT_EQ(host.edit.CopyOfWorkingScene(), other[0]);
    Ticks(2);
    EXPECT_EQ(host.edit.CopyOfWorkingScene(), other[1]);

    // An empty slot gets its scene back, made of the scene's own values and never of played ones.
    Open(program);
    Ticks(3);
    ASSERT_EQ(Live(), 105);
    host.SelectProgram(editor, 20);
    Ticks(2);
    ASSERT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
    // The level 10 and the fade come from the first scene as stored, not from the 105 being
    // played; the time is 20 and not that scene's 2.
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0], Level(10, 20, FadeOn));
    EXPECT_EQ(Live(), 10);
}

}  // namespace
}  // namespace zeridud

/*
 * Exercises SceneEditor against a FakeHost that stands in for the main window, the prompts and the
 * files, with a ManualTicker in place of the playback timer. A test loads scenes through Open,
 * usually puts an uncommitted edit on the working scene, runs commands, and then compares the
 * scene list, the working scene and the display. Two states matter throughout: the scenes in the
 * list, and the working scene, whose value edits reach the list when a command commits them. The
 * project's program slot is a third copy, which changes when the program is stored or exported.
 * Scenes are compared as short strings in which a number names the scene and a star shows the
 * marked edit. Times are counted in ticks of 50 ms, so 20 is one second and 1200 one minute.
 */
#include "editing/scene_editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "editing/editing_test_util.h"
#include "editing/fake_host.h"
#include "files/project_file.h"
#include "worded.h"

namespace zeridud {
namespace {

// The members are built in the order they are declared, and the order matters: the host has to
// exist before the editor, and the reference to the ticker has to be bound before the ticker's
// ownership moves into the editor. Destruction runs the other way, so the editor goes before its
// host.
class SceneEditorTest : public ::testing::Test {
protected:
    // Counted from 0, so this is the program that the user sees as number 3.
    static constexpr int Slot = 2;

    // The main window selects `scenes` as program 3; the editor moves on to scene `number`.
    void Open(std::vector<Scene> scenes, int number = 1) {
        host.OpenProgram(editor, Slot, std::move(scenes));
        // Walks there with the editor's own command, which commits on the way and wraps after the
        // last scene. A number greater than the count would therefore land on an earlier scene
        // instead of failing.
        for (int i = 1; i < number; ++i) editor.NextScene();
    }
    void MarkWorkingScene() { host.MarkWorkingScene(); }
    std::vector<uint32_t> Times() {
        std::vector<uint32_t> times;
        // The copy is named in the loop's init part so that it lives as long as the iteration,
        // even if Scenes() returns a reference into it.
        for (const SceneList list = host.edit.CopyOfScenes(); const auto& s : list.Scenes())
            times.push_back(s.time);
        return times;
    }

    FakeHost host;
    std::unique_ptr<ManualTicker> ownedClock = std::make_unique<ManualTicker>();
    // Bound while ownedClock still holds the ticker. Moving the pointer into the editor leaves the
    // ticker at the same address, so the tests can go on ticking and asking through this
    // reference, while ownedClock itself is null afterwards.
    ManualTicker& clock = *ownedClock;  // playback's
    SceneEditor editor{host, std::move(ownedClock)};
};

// Open is not called here, so this sees what the constructor alone does with a program that has no
// scenes: it adds one with the default time, leaves the clipboard empty and does not start the
// clock.
TEST_F(SceneEditorTest, CreationAppendsASceneToAnEmptyProgram) {
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0].time, DefaultSceneTime);
    EXPECT_TRUE(editor.sceneClipboard.empty());
    EXPECT_FALSE(editor.Playing() || editor.PlayLocked() || clock.Running());
    EXPECT_FALSE(editor.copyRangeOpen);
    EXPECT_FALSE(editor.pasteEnabled);
    const SceneDisplay shown = editor.Display();
    EXPECT_EQ(Polish(shown.caption), "Edycja programu: 1");
    EXPECT_EQ(shown.step, "1");
    EXPECT_EQ(shown.count, "1");
}

// One command applied to a program of numbered scenes, with the expected list, working scene and
// position. The list and the working scene are checked apart because they may differ: an insert on
// scene 3 of 5 leaves "3" in the list at position 4 while the working scene is already "3*".
struct ListCase {
    const char* name;
    int count;
    int scene;  // 1-based, before the command; the working scene then gets an uncommitted edit
    void (SceneEditor::*command)();
    const char* scenes;   // editScenes afterwards
    const char* working;  // workingScene afterwards
    // Counted from 1, as the display shows it. Deleting scene 5 of 5 gives 4, the new last scene,
    // while deleting scene 3 of 5 keeps 3, where the old scene 4 now stands.
    int step;
};

class SceneListTest : public SceneEditorTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SceneListTest, CommandChangesListAndCurrentScene) {
    const ListCase& c = GetParam();
    Open(MakeProgram(c.count), c.scene);
    // The mark goes on after the moves in Open, which would otherwise have committed it before the
    // command under test ran.
    MarkWorkingScene();
    (editor.*c.command)();
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), c.scenes);
    EXPECT_EQ(Describe(host.edit.CopyOfWorkingScene()), c.working);
    const SceneDisplay shown = editor.Display();
    EXPECT_EQ(shown.step, std::to_string(c.step));
    EXPECT_EQ(shown.count, std::to_string(host.edit.CopyOfScenes().Scenes().size()));
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores. Moving on a single scene wraps onto that scene, yet still commits: the
// list changes from "1" to "1*".
INSTANTIATE_TEST_SUITE_P(
    Commands, SceneListTest,
    ::testing::Values(
        // The inserted copy and the current scene (committed once the user moves on) both hold the edit.
        ListCase{"InsertOnThreeOfFive", 5, 3, &SceneEditor::InsertScene, "1 2 3* 3 4 5", "3*", 4},
        ListCase{"AddOnTwoOfFiveAppendsAtTheEnd", 5, 2, &SceneEditor::AddScene, "1 2* 3 4 5 2*", "2*", 6},
        ListCase{"DeleteDropsUncommittedEdit", 5, 3, &SceneEditor::DeleteScene, "1 2 4 5", "4", 3},
        ListCase{"DeleteLastMovesBack", 5, 5, &SceneEditor::DeleteScene, "1 2 3 4", "4", 4},
        ListCase{"DeleteOnlySceneDoesNothing", 1, 1, &SceneEditor::DeleteScene, "1", "1*", 1},
        ListCase{"PreviousWrapsToLast", 3, 1, &SceneEditor::PreviousScene, "1* 2 3", "3", 3},
        ListCase{"NextWrapsToFirst", 3, 3, &SceneEditor::NextScene, "1 2 3*", "1", 1},
        ListCase{"NextCommits", 3, 2, &SceneEditor::NextScene, "1 2* 3", "3", 3},
        ListCase{"PreviousOnOneScene", 1, 1, &SceneEditor::PreviousScene, "1*", "1*", 1},
        ListCase{"NextOnOneScene", 1, 1, &SceneEditor::NextScene, "1*", "1*", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneEditorTest, FullProgramRefusesAddInsertAndPaste) {
    std::vector<Scene> full(MaxScenesPerProgram, MakeScene(1));
    // Scene 2 differs from its neighbours so that the check at the end can tell that the commit
    // went into the right place.
    full[1] = MakeScene(2);
    Open(full, 2);
    // The range opens from the first scene to the current one, here scenes 1 to 2, which gives the
    // two scenes expected in the clipboard.
    editor.OpenCopyRange();
    editor.TakeCopy();
    ASSERT_EQ(editor.sceneClipboard.size(), 2u);
    for (auto command : {&SceneEditor::AddScene, &SceneEditor::InsertScene, &SceneEditor::Paste}) {
        // Marked again before each command, so that every refusal is tried with an uncommitted
        // edit pending.
        MarkWorkingScene();
        (editor.*command)();
        EXPECT_EQ(host.edit.CopyOfScenes().Scenes().size(), size_t{MaxScenesPerProgram});
    }
    // "Wklej" still commits and moves to the last scene, as it always does.
    EXPECT_EQ(host.edit.CopyOfScenes().CurrentIndex(), MaxScenesPerProgram - 1u);
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()[1]), "2*");
}

struct TimeCase {
    uint32_t start;
    // Tag 1 steps by 1200 ticks and tag 3 by a single one: 1201 down with tag 1 leaves 1, and
    // 13099 up with tag 3 gives 13100. The rows with tag 2 are refused steps.
    int tag;
    bool up;
    uint32_t expected;
    const char* minutes;
    const char* seconds;
    // Hundredths of a second, five to a tick: 1249 ticks up by one is 1250, that is one minute,
    // two seconds and ten ticks, shown as "1", "2", "50".
    const char* hundredths;
};

class SceneTimeTest : public SceneEditorTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(SceneTimeTest, StepAndPanels) {
    const TimeCase& c = GetParam();
    // The neighbours hold a time of their own, so a step that spills over to another scene is
    // noticed.
    Open({MakeScene(1, 60), MakeScene(2, c.start), MakeScene(3, 60)}, 2);
    if (c.up)
        editor.TimeUp(c.tag, false);
    else
        editor.TimeDown(c.tag, false);
    // The step has to show in the list and in the working scene alike, without a move to another
    // scene to commit it.
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[1].time, c.expected);
    EXPECT_EQ(host.edit.CopyOfWorkingScene().time, c.expected);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0].time, 60u);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[2].time, 60u);
    const SceneDisplay shown = editor.Display();
    EXPECT_EQ(shown.minutes, c.minutes);
    EXPECT_EQ(shown.seconds, c.seconds);
    EXPECT_EQ(shown.hundredths, c.hundredths);
}

// A step that would pass a limit is refused whole, not cut down to it: 11901 + 1200 is 13101, one
// above 13100, so 11901 stays. Stepping down checks the lower end, which is why 20000 may go to
// 18800 though that is still too long. The largest 32-bit value must not wrap to 0 on a step up.
// Without a name generator the cases are numbered by position, so a row put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Steps, SceneTimeTest,
    ::testing::Values(
        TimeCase{13100, 1, true, 13100, "10", "55", "00"}, TimeCase{13100, 2, true, 13100, "10", "55", "00"},
        TimeCase{13100, 3, true, 13100, "10", "55", "00"}, TimeCase{13099, 3, true, 13100, "10", "55", "00"},
        TimeCase{11901, 1, true, 11901, "9", "55", "05"}, TimeCase{20, 1, false, 20, "0", "1", "00"},
        TimeCase{20, 2, false, 20, "0", "1", "00"}, TimeCase{20, 3, false, 19, "0", "0", "95"},
        TimeCase{1, 3, false, 1, "0", "0", "05"}, TimeCase{1249, 3, true, 1250, "1", "2", "50"},
        TimeCase{1200, 3, true, 1201, "1", "0", "05"}, TimeCase{1201, 1, false, 1, "0", "0", "05"},
        // A time past the limit can only come from a file.
        TimeCase{20000, 3, true, 20000, "16", "40", "00"}, TimeCase{20000, 1, false, 18800, "15", "40", "00"},
        TimeCase{0, 3, false, 0, "0", "0", "00"},
        TimeCase{0xFFFFFFFFu, 3, true, 0xFFFFFFFFu, "3579139", "24", "75"}));

TEST_F(SceneEditorTest, GlobalChangesGiveEverySceneTheSameTime) {
    // The new time is worked out from the current scene and then given to the others, whatever
    // they held: on scene 2 with 100 ticks, one tick down makes all three 99.
    struct Case {
        int scene;
        int tag;
        bool up;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {1, SceneEditor::SecondTag, true, {40, 40, 40}},
        {2, SceneEditor::TickTag, false, {99, 99, 99}},
        {1, SceneEditor::MinuteTag, false, {20, 20, 20}},  // refused step, the time still spreads
        {1, SceneEditor::MinuteTag, true, {1220, 1220, 1220}},
    };
    for (const Case& c : cases) {
        // Joins scene and tag into one number for the failure message, so scene 2 with tag 3 would
        // read 203.
        SCOPED_TRACE(c.scene * 100 + c.tag);
        Open({MakeScene(1, 20), MakeScene(2, 100), MakeScene(3, 60)}, c.scene);
        if (c.up)
            editor.TimeUp(c.tag, true);
        else
            editor.TimeDown(c.tag, true);
        EXPECT_EQ(Times(), c.expected);
    }
    // A refused up-step changes nothing anywhere.
    Open({MakeScene(1, 13100), MakeScene(2, 100)});
    editor.TimeUp(SceneEditor::SecondTag, true);
    EXPECT_EQ(Times(), (std::vector<uint32_t>{13100, 100}));

    // A typed time goes to this scene or to all; one outside the limits to none.
    Open({MakeScene(1, 20), MakeScene(2, 100), MakeScene(3, 60)}, 2);
    EXPECT_TRUE(editor.SetTime(50, false));
    EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 50, 60}));
    EXPECT_TRUE(editor.SetTime(MaxSceneTime, true));
    EXPECT_EQ(Times(), (std::vector<uint32_t>(3, MaxSceneTime)));
    // The accepted range runs from 1 to MaxSceneTime, both included. The refusal is reported by
    // the return value and leaves the times as the call before set them.
    EXPECT_FALSE(editor.SetTime(0, true));
    EXPECT_FALSE(editor.SetTime(MaxSceneTime + 1, false));
    EXPECT_EQ(Times(), (std::vector<uint32_t>(3, MaxSceneTime)));
}

// The neighbours tell the two modes apart: without the global flag scenes 1 and 3 keep their fade,
// with it they are overwritten, even where one holds an odd value such as 1.
TEST_F(SceneEditorTest, FadeBoxSetsCurrentOrEverySceneAndCommits) {
    struct Case {
        bool ticked;
        bool global;
        std::vector<uint8_t> start;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {true, false, {0, 0, 0}, {0, 255, 0}},
        {true, true, {0, 1, 0}, {255, 255, 255}},
        {false, true, {255, 255, 255}, {0, 0, 0}},
        {false, false, {255, 255, 255}, {255, 0, 255}},
    };
    for (const Case& c : cases) {
        std::vector<Scene> scenes;
        for (size_t i = 0; i < c.start.size(); ++i)
            scenes.push_back(MakeScene(static_cast<uint8_t>(i + 1), 20, c.start[i]));
        Open(scenes, 2);
        MarkWorkingScene();
        editor.SetFade(c.ticked, c.global);
        std::vector<uint8_t> fades;
        for (const SceneList list = host.edit.CopyOfScenes(); const auto& s : list.Scenes())
            fades.push_back(s.fade);
        EXPECT_EQ(fades, c.expected);
        EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()[1]), "2*");  // committed
        EXPECT_EQ(editor.Display().fade, c.ticked);
    }
}

TEST_F(SceneEditorTest, FadeBoxShowsOnlyTheValue255) {
    // 1 and 254 are there to show that a value other than zero is not enough to tick the box.
    for (uint8_t fade : {0, 1, 254, 255}) {
        Open({MakeScene(1, 20, fade)});
        EXPECT_EQ(editor.Display().fade, fade == FadeOn) << int(fade);
    }
}

TEST_F(SceneEditorTest, CopyRangeTwoToFourPastedOnFiveOfSix) {
    Open(MakeProgram(6), 5);
    editor.OpenCopyRange();
    EXPECT_TRUE(editor.copyRangeOpen);
    EXPECT_FALSE(editor.pasteEnabled);
    // The bounds are kept from 0, so 0 and 4 are scenes 1 to 5. One step up at the start and one
    // down at the end make it 1 and 3, scenes 2 to 4.
    EXPECT_EQ(editor.copyFrom, 0);
    EXPECT_EQ(editor.copyTo, 4);
    editor.CopyFromUp();
    editor.CopyToDown();
    editor.TakeCopy();
    EXPECT_FALSE(editor.copyRangeOpen);
    EXPECT_TRUE(editor.pasteEnabled);
    MarkWorkingScene();
    editor.Paste();
    // The copies go in before the current scene 5, whose pending edit is committed, and the editor
    // then moves to the last scene. That is why the working scene is "6" at step 9 rather than one
    // of the pasted scenes.
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3 4 2 3 4 5* 6");
    EXPECT_EQ(Describe(host.edit.CopyOfWorkingScene()), "6");
    const SceneDisplay shown = editor.Display();
    EXPECT_EQ(shown.step, "9");
    EXPECT_EQ(shown.count, "9");
    EXPECT_FALSE(editor.copyRangeOpen);
}

TEST_F(SceneEditorTest, PasteOnLastSceneAppendsInOrderAndCanRepeat) {
    Open(MakeProgram(4), 2);
    editor.OpenCopyRange();  // 1..2
    editor.TakeCopy();
    // Two moves reach scene 4, the last one. There the paste goes behind the current scene instead
    // of before it, and since the editor ends on the new last scene, a second paste appends again.
    editor.NextScene();
    editor.NextScene();
    editor.Paste();
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3 4 1 2");
    editor.Paste();
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3 4 1 2 1 2");
    EXPECT_EQ(host.edit.CopyOfScenes().CurrentIndex(), 7u);
}

TEST_F(SceneEditorTest, PasteSkipsWhatDoesNotFit) {
    // There is room for two more scenes and the clipboard holds three, so the paste fills the
    // program to its limit and leaves one out.
    std::vector<Scene> scenes(MaxScenesPerProgram - 2, MakeScene(1));
    Open(scenes, 1);
    editor.OpenCopyRange();
    editor.CopyToUp();
    editor.CopyToUp();  // scenes 1..3
    editor.TakeCopy();
    ASSERT_EQ(editor.sceneClipboard.size(), 3u);
    editor.Paste();
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes().size(), size_t{MaxScenesPerProgram});
}

TEST_F(SceneEditorTest, CopyRangeStaysInsideProgramAndOrdered) {
    Open(MakeProgram(3), 2);
    editor.OpenCopyRange();
    EXPECT_EQ(std::pair(editor.copyFrom, editor.copyTo), std::pair(0, 1));
    editor.CopyFromDown();
    EXPECT_EQ(editor.copyFrom, 0);
    // From 0 the start goes to 1, then to 2, where it passes the end and takes it along. The third
    // call is stopped by the last scene of the program.
    for (int i = 0; i < 3; ++i) editor.CopyFromUp();
    EXPECT_EQ(std::pair(editor.copyFrom, editor.copyTo), std::pair(2, 2));  // the end pulls along
    editor.CopyToUp();
    EXPECT_EQ(editor.copyTo, 2);
    // The mirror case: the end goes from 2 to 1 to 0, pushing the start before it, and the third
    // call stops at the first scene.
    for (int i = 0; i < 3; ++i) editor.CopyToDown();
    EXPECT_EQ(std::pair(editor.copyFrom, editor.copyTo), std::pair(0, 0));  // and the start too
}

TEST_F(SceneEditorTest, CopyRangePastTheEndCopiesWhatExists) {
    Open(MakeProgram(5), 5);
    editor.OpenCopyRange();
    editor.CopyFromUp();
    editor.CopyFromUp();  // 3..5
    editor.DeleteScene();
    editor.DeleteScene();  // scenes 4 and 5 gone
    // The range still says scenes 3 to 5 while the program has shrunk to three, so the copy must
    // be held to the scenes that remain.
    editor.TakeCopy();
    EXPECT_EQ(Describe(editor.sceneClipboard), "3");
}

// A new program replaces the scenes being edited, not the stored ones: the slot in the project
// keeps its ten scenes. The blank scene is a default Scene with the default time, and it must also
// be the working scene, or the old values would stay on the lights.
TEST_F(SceneEditorTest, NewProgramLeavesOneBlankScene) {
    std::vector<Scene> scenes = MakeProgram(10);
    for (auto& s : scenes) s.fade = FadeOn;
    Open(scenes, 4);
    // Started so that NewProgram has a running playback to end.
    editor.Play();
    editor.NewProgram();
    // Playback ends as "Stop" ends it: its clock stops and the controls come back.
    EXPECT_FALSE(editor.Playing());
    EXPECT_FALSE(editor.PlayLocked());
    EXPECT_FALSE(clock.Running());
    Scene blank;
    blank.time = DefaultSceneTime;
    ASSERT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0], blank);
    EXPECT_EQ(host.edit.CopyOfWorkingScene(), blank);
    const SceneDisplay shown = editor.Display();
    EXPECT_EQ(shown.minutes + "/" + shown.seconds + "/" + shown.hundredths, "0/1/00");
    EXPECT_FALSE(shown.fade);
    EXPECT_EQ(shown.step + "/" + shown.count, "1/1");
    EXPECT_EQ(host.edit.project.programs[Slot].scenes.size(), 10u);  // until stored
}

TEST_F(SceneEditorTest, StoreCommitsIntoProjectAndWorkingFile) {
    Open(MakeProgram(3), 2);
    MarkWorkingScene();
    editor.Store();
    EXPECT_EQ(Describe(host.edit.project.programs[Slot].scenes), "1 2* 3");
    EXPECT_EQ(host.modifiedMarks, 1);
    // Read back from disk and compared as a whole, since checking the project in memory would not
    // show whether the file was written.
    Project reread;
    std::string name;
    ASSERT_TRUE(LoadProject(reread, ProjectSource::WorkingFile, host.prompts, name, host.WorkingFile()));
    EXPECT_EQ(reread, host.edit.project);
}

TEST_F(SceneEditorTest, ExportStoresWithoutMarkingAndWritesProgramFile) {
    Open(MakeProgram(3), 3);
    MarkWorkingScene();
    const std::string file = host.PathFor("out.seq");
    // The answer has to be queued before the command that asks for it, because the fake prompts
    // are consulted while the command runs.
    host.prompts.saveAnswers.push_back(file);
    editor.Export();
    EXPECT_EQ(Describe(host.edit.project.programs[Slot].scenes), "1 2 3*");
    EXPECT_EQ(host.modifiedMarks, 0);
    EXPECT_TRUE(std::filesystem::exists(host.WorkingFile()));

    // Read back into another slot's place through "Import".
    host.edit.project.programs[Slot].scenes.clear();
    host.prompts.openAnswers.push_back(file);
    editor.Import();
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2 3*");
    EXPECT_EQ(host.edit.CopyOfScenes().CurrentIndex(), 0u);

    // A program file without scenes empties the slot; the editor keeps one scene to work on.
    const std::string empty = host.PathFor("empty.seq");
    const std::vector<uint8_t> bytes = EncodeProgram(Program{});
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the import opens it.
    std::ofstream(empty, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    host.prompts.openAnswers.push_back(empty);
    editor.Import();
    EXPECT_TRUE(host.edit.project.programs[Slot].scenes.empty());
    ASSERT_EQ(host.edit.CopyOfScenes().Scenes().size(), 1u);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0].time, DefaultSceneTime);
    // The scene kept is the one that was being worked on, scene 1 of the program imported before,
    // now with the default time.
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()[0]), "1");
}

TEST_F(SceneEditorTest, ImportCancelledKeepsTheEditsAndPlayback) {
    Open(MakeProgram(3), 2);
    MarkWorkingScene();
    // Adding commits the mark on scene 2 and appends a copy of it, so there are edits in the list
    // that a cancelled import could lose.
    editor.AddScene();
    editor.Play();
    editor.Import();  // no answer queued: cancelled
    EXPECT_EQ(host.prompts.Count("open"), 1u);
    EXPECT_TRUE(editor.Playing());
    EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2* 3 2*");
    EXPECT_EQ(host.modifiedMarks, 0);
}

// A program slot without scenes reaches the editor through the main window or an empty file; it
// gets the scene on the lights with the default time, and every command works on that.
TEST_F(SceneEditorTest, EveryCommandCopesWithAProgramWithoutScenes) {
    // Run one after another on the same editor, so the loop sets up the clipboard, the working
    // scene and the empty program anew for each. A new command belongs here too, and in the count
    // check below if it adds a scene.
    const std::pair<const char*, std::function<void(SceneEditor&)>> commands[] = {
        {"display", [](SceneEditor& e) { e.Display(); }},
        {"previous", [](SceneEditor& e) { e.PreviousScene(); }},
        {"next", [](SceneEditor& e) { e.NextScene(); }},
        {"add", [](SceneEditor& e) { e.AddScene(); }},
        {"insert", [](SceneEditor& e) { e.InsertScene(); }},
        {"delete", [](SceneEditor& e) { e.DeleteScene(); }},
        {"new", [](SceneEditor& e) { e.NewProgram(); }},
        {"time up", [](SceneEditor& e) { e.TimeUp(SceneEditor::TickTag, true); }},
        {"time down", [](SceneEditor& e) { e.TimeDown(SceneEditor::TickTag, false); }},
        {"typed time", [](SceneEditor& e) { e.SetTime(50, true); }},
        {"fade", [](SceneEditor& e) { e.SetFade(true, true); }},
        {"copy range",
         [](SceneEditor& e) {
             e.OpenCopyRange();
             e.CopyFromUp();
             e.CopyToUp();
             e.TakeCopy();
         }},
        {"paste", [](SceneEditor& e) { e.Paste(); }},
        {"store", [](SceneEditor& e) { e.Store(); }},
        {"export", [](SceneEditor& e) { e.Export(); }},
        {"import", [](SceneEditor& e) { e.Import(); }},
        {"play",
         [this](SceneEditor& e) {
             e.Play();
             clock.Tick(2);
             e.Stop();
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Filled by hand so that the paste has something to insert.
        editor.sceneClipboard = {MakeScene(9)};
        {
            auto lock = host.edit.Lock();
            lock.WorkingScene() = MakeScene(7, 300, FadeOn);
        }
        Open({});
        // The time of 300 is replaced by the default 20, while the channels and the fade of the
        // scene on the lights are kept.
        ASSERT_EQ(host.edit.CopyOfScenes().Scenes(), std::vector{MakeScene(7, 20, FadeOn)});
        command(editor);
        const SceneList after = host.edit.CopyOfScenes();
        // The bracket is a bool that counts as 1 for the three commands that add a scene. The
        // others leave one scene: deleting the last one is refused, and the import has no answer
        // queued.
        EXPECT_EQ(after.Count(), 1u + (std::string(name) == "add" || std::string(name) == "insert" ||
                                       std::string(name) == "paste"));
    }
}

TEST_F(SceneEditorTest, EveryEditIsOneStepBackAndForward) {
    const std::pair<const char*, std::function<void(SceneEditor&)>> commands[] = {
        {"add", [](SceneEditor& e) { e.AddScene(); }},
        {"insert", [](SceneEditor& e) { e.InsertScene(); }},
        {"delete", [](SceneEditor& e) { e.DeleteScene(); }},
        {"new", [](SceneEditor& e) { e.NewProgram(); }},
        {"time", [](SceneEditor& e) { e.TimeUp(SceneEditor::SecondTag, true); }},
        {"typed time", [](SceneEditor& e) { e.SetTime(77, true); }},
        {"fade", [](SceneEditor& e) { e.SetFade(true, false); }},
        {"paste",
         [](SceneEditor& e) {
             e.sceneClipboard = {MakeScene(9)};
             e.Paste();
         }},
    };
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        Open(MakeProgram(3), 2);
        MarkWorkingScene();  // a value edit, not yet committed
        // What the editor shows: the scenes with the working scene in its place.
        auto shown = [&] {
            auto scenes = host.edit.CopyOfScenes().Scenes();
            scenes[host.edit.CopyOfScenes().CurrentIndex()] = host.edit.CopyOfWorkingScene();
            return scenes;
        };
        const auto before = shown();
        command(editor);
        const auto after = shown();
        // Without a visible change the comparison after the undo would pass for a command that did
        // nothing.
        ASSERT_FALSE(after == before);
        editor.Undo();
        // The scene shown, and so the lights, is the marked scene 2 again.
        EXPECT_TRUE(shown() == before);
        EXPECT_EQ(Describe(host.edit.CopyOfWorkingScene()), "2*");
        editor.Redo();
        EXPECT_TRUE(shown() == after);
        // One redo has to use up the whole command. A step left over would mean that the command
        // had been recorded in pieces.
        EXPECT_FALSE(editor.CanRedo());
    }
}

TEST_F(SceneEditorTest, FaderMovesOnOneSceneAreOneStepAndAnotherProgramStartsAFreshHistory) {
    Open(MakeProgram(3), 1);
    for (uint8_t v : {10, 20, 30}) {
        // Announces the change before it is made, so that the history can keep the values from
        // before it. Calls that follow on the same scene join the step already open: 10, 20 and 30
        // become one.
        editor.BeforeValuesChange();
        auto lock = host.edit.Lock();
        lock.WorkingScene().channels[4] = v;
    }
    // Moving on commits the 30 and ends the joined step. The move is not a step itself, so two
    // undos are enough to get back to the start.
    editor.NextScene();
    editor.BeforeValuesChange();
    {
        auto lock = host.edit.Lock();
        lock.WorkingScene().channels[4] = 40;
    }
    editor.Undo();
    // The first undo takes back the 40 on scene 2 and leaves the 30 on scene 1, which belongs to
    // the step before.
    EXPECT_EQ(host.edit.CopyOfWorkingScene().channels[4], host.edit.CopyOfScenes().Scenes()[1].channels[4]);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes()[0].channels[4], 30);
    editor.Undo();
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes(), MakeProgram(3));
    EXPECT_FALSE(editor.CanUndo());

    editor.AddScene();
    host.SelectProgram(editor, 7);
    EXPECT_FALSE(editor.CanUndo());
    editor.Undo();  // nothing of program 3 comes into program 8
    EXPECT_EQ(host.edit.CurrentProgram(), 7);
}

// "Nie" to leaving drops the edits for good: the history ends there, so that neither Ctrl+Z nor the
// next fader move (which would join the step of the moves before) brings them back.
TEST_F(SceneEditorTest, RevertedEditsAreOutOfTheHistory) {
    Open(MakeProgram(3), 1);
    // Kept from before the moves, as the value that the last undo has to bring back.
    const uint8_t opened = host.edit.CopyOfScenes().Scenes()[0].channels[4];
    auto move = [&](uint8_t v) {
        editor.BeforeValuesChange();
        auto lock = host.edit.Lock();
        lock.WorkingScene().channels[4] = v;
    };
    move(10);
    move(20);
    editor.AddScene();
    host.prompts.yesNoCancelAnswers = {UiPrompts::Answer::No};
    ASSERT_TRUE(editor.ConfirmLeave());
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes(), MakeProgram(3));
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_FALSE(editor.CanRedo());

    // A single move after the revert must be a step of its own, starting from the reverted scene.
    // One undo therefore gives the opened value, and nothing remains behind it.
    move(50);
    editor.Undo();
    EXPECT_EQ(host.edit.CopyOfWorkingScene().channels[4], opened);
    EXPECT_EQ(host.edit.CopyOfScenes().Scenes(), MakeProgram(3));
    EXPECT_FALSE(editor.CanUndo());
}

// The taps of one count are one step of the history, however many there are; a pause that starts a
// new count starts a new step.
TEST_F(SceneEditorTest, ARunOfTapsIsOneUndoStep) {
    Open(MakeProgram(3));
    // The taps carry their own times, so the test does not wait. Gaps of 500 ms are 10 ticks, and
    // scene 1 goes from 20 to 10.
    auto t = TapTempo::Clock::time_point{} + std::chrono::seconds(50);
    for (int tap = 0; tap < 5; ++tap) editor.TapTime(t + tap * std::chrono::milliseconds(500), false);
    EXPECT_EQ(Times(), (std::vector<uint32_t>{10, 20, 20}));
    t += std::chrono::seconds(20);  // a new count
    for (int tap = 0; tap < 3; ++tap) editor.TapTime(t + tap * std::chrono::milliseconds(1000), false);
    EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 20, 20}));
    // The gaps are now 1000, 1000 and 500 ms. Their mean of 833 ms is 16.7 ticks, which rounds to
    // 17.
    editor.TapTime(t + std::chrono::milliseconds(2500), false);  // the same count, a quicker beat
    EXPECT_EQ(Times(), (std::vector<uint32_t>{17, 20, 20}));

    // Takes back the second count as a whole, the 20 as well as the 17, and returns to the 10 of
    // the first.
    editor.Undo();
    EXPECT_EQ(Times(), (std::vector<uint32_t>{10, 20, 20}));
    editor.Undo();
    EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 20, 20}));
    EXPECT_FALSE(editor.CanUndo());
    editor.Redo();
    EXPECT_EQ(Times(), (std::vector<uint32_t>{10, 20, 20}));
}

}  // namespace
}  // namespace zeridud

namespace zeridud {
namespace {

// The timeline's commands on the selection: each that changes the scenes is one step back.
TEST_F(SceneEditorTest, SelectionCommandsChangeTheSelectedScenesAsOneStepEach) {
    using Pick = SceneList::Pick;
    // Run with scenes 2 and 3 selected out of six. A command that both cuts and pastes changes the
    // scenes twice, so it needs two undos; choosing a scene in between adds no step.
    struct Case {
        const char* name;
        std::function<void(SceneEditor&)> command;
        const char* scenes;
        size_t current;  // 0-based
        int steps = 1;   // commands that changed the scenes
    };
    // Positions count from 0. Moving to 5 means the gap before scene 6 in the list as it was, and
    // the current scene 3 keeps being current at its new index 4. After a cut, index 3 is counted
    // in the four scenes left, so it is scene 6. A paste goes behind the current scene and makes
    // the first pasted one current.
    const Case cases[] = {
        {"move behind five", [](SceneEditor& e) { e.MoveSelectedScenes(5); }, "1 4 5 2* 3 6", 4},
        {"delete", [](SceneEditor& e) { e.DeleteSelectedScenes(); }, "1 4 5 6", 1},
        {"cut and paste after the last",
         [](SceneEditor& e) {
             e.CutSelectedScenes();
             e.ChooseScene(3, Pick::Only);
             e.PasteAfterCurrent();
         },
         "1 4 5 6 2* 3", 4, 2},
        {"copy and paste after the first",
         [](SceneEditor& e) {
             e.CopySelectedScenes();
             e.ChooseScene(0, Pick::Only);
             e.PasteAfterCurrent();
         },
         "1 2* 3 2* 3 4 5 6", 1},
        {"typed time", [](SceneEditor& e) { e.SetTime(7, false); }, "1 2* 3 4 5 6", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(MakeProgram(6), 2);
        MarkWorkingScene();  // scene 2 edited, not yet committed
        editor.ChooseScene(2, Pick::Range);
        // The range reaches from the current scene to the chosen one, both included.
        ASSERT_EQ(host.edit.CopyOfScenes().Selection(), (std::vector<size_t>{1, 2}));
        c.command(editor);
        const SceneList after = host.edit.CopyOfScenes();
        EXPECT_EQ(Describe(after.Scenes()), c.scenes);
        EXPECT_EQ(after.CurrentIndex(), c.current);
        EXPECT_EQ(host.edit.CopyOfWorkingScene().channels, after.Current().channels) << "the lights show it";
        if (std::string(c.name) == "typed time") {
            EXPECT_EQ(Times(), (std::vector<uint32_t>{20, 7, 7, 20, 20, 20}));
        }
        for (int i = 0; i < c.steps; ++i) editor.Undo();
        // The star stays: the edit was made before the command and is not part of its step.
        EXPECT_EQ(Describe(host.edit.CopyOfScenes().Scenes()), "1 2* 3 4 5 6");
        EXPECT_EQ(Times(), std::vector<uint32_t>(6, 20));
    }
}

TEST_F(SceneEditorTest, TappedTimeGoesToTheSelectionOnceTwoTapsAreIn) {
    Open(MakeProgram(3));
    editor.ChooseScene(1, SceneList::Pick::Range);
    auto t = TapTempo::Clock::time_point{} + std::chrono::seconds(50);
    // One tap gives no interval yet, so it reports false and changes no time. The second, 750 ms
    // later, gives 15 ticks to the two selected scenes.
    EXPECT_FALSE(editor.TapTime(t, false));
    EXPECT_TRUE(editor.TapTime(t + std::chrono::milliseconds(750), false));
    EXPECT_EQ(Times(), (std::vector<uint32_t>{15, 15, 20}));
    // The same beat with the global flag set, so the time now reaches scene 3 outside the
    // selection as well.
    EXPECT_TRUE(editor.TapTime(t + std::chrono::milliseconds(1500), true));
    EXPECT_EQ(Times(), (std::vector<uint32_t>{15, 15, 15}));
}

}  // namespace
}  // namespace zeridud

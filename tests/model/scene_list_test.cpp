/*
 * Drives SceneList through selecting, moving, cutting and pasting, and compares each outcome as
 * one line of text. A table row gives the number of scenes, the steps and the expected line; one
 * shared test body builds a fresh list, applies the steps and then checks what must hold after any
 * of them: at least one scene, a current index in range, and a current scene that is selected.
 * Indices handed to the list count from 0 and labels from 1, so index 2 is the scene shown as 3. A
 * plain test at the end covers the fallback scene and the limit on scenes.
 */
#include "model/scene_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zeridud {
namespace {

using Pick = SceneList::Pick;

// Scenes labelled 1..n by their first channel.
SceneList Labelled(int n) {
    std::vector<Scene> scenes(static_cast<size_t>(n));
    // The label is part of the scene's contents, so a moved or pasted scene can still be
    // recognised. It has to fit a byte, so n stays at 255 or below.
    for (int i = 0; i < n; ++i) scenes[static_cast<size_t>(i)].channels[0] = static_cast<uint8_t>(i + 1);
    return SceneList(std::move(scenes), Scene{});
}

// "1 2* 3*^ 4": labels in order, * selected, ^ current.
std::string Describe(const SceneList& list) {
    std::string text;
    for (size_t i = 0; i < list.Count(); ++i) {
        if (!text.empty()) text += ' ';
        text += std::to_string(list[i].channels[0]);
        if (list.IsSelected(i)) text += '*';
        // The current mark follows the selection mark, so expected lines write "3*^", not "3^*".
        if (i == list.CurrentIndex()) text += '^';
    }
    return text;
}

// The name becomes part of the gtest name, so it must be unique in its suite and hold no spaces or
// punctuation.
struct ListCase {
    const char* name;
    int count;
    std::function<void(SceneList&)> steps;
    const char* expected;
};

class SceneListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(SceneListTest, KeepsOrderSelectionAndCurrentScene) {
    const ListCase& c = GetParam();
    SceneList list = Labelled(c.count);
    c.steps(list);
    EXPECT_EQ(Describe(list), c.expected);
    // Fatal, unlike the check before it: without a scene there is no current index to ask about
    // below.
    ASSERT_GE(list.Count(), 1u);
    EXPECT_LT(list.CurrentIndex(), list.Count());
    EXPECT_TRUE(list.IsSelected(list.CurrentIndex()));
}

// The steps run long after the table is built, when the braces' own array is gone, so the closure
// keeps a vector copy.
auto Choose(std::initializer_list<std::pair<size_t, Pick>> list) {
    return [picks = std::vector(list)](SceneList& l) {
        for (auto [i, how] : picks) l.Choose(i, how);
    };
}

// A range is counted from the anchor, not from the last click. In ShiftClickBackwardsAndAgain the
// anchor stays at index 3: the range to 4 selects 3-4, then the range to 1 replaces it with 1-3,
// so label 5 is dropped again.
INSTANTIATE_TEST_SUITE_P(
    Selection, SceneListTest,
    ::testing::Values(
        ListCase{"ClickSelectsAlone", 4, Choose({{1, Pick::Only}, {2, Pick::Only}}), "1 2 3*^ 4"},
        ListCase{"ShiftClickSelectsFromTheAnchor", 5, Choose({{1, Pick::Only}, {3, Pick::Range}}),
                 "1 2* 3* 4*^ 5"},
        ListCase{"ShiftClickBackwardsAndAgain", 5,
                 Choose({{3, Pick::Only}, {4, Pick::Range}, {1, Pick::Range}}), "1 2*^ 3* 4* 5"},
        ListCase{"CtrlClickAddsAndRemoves", 5,
                 Choose({{0, Pick::Only}, {2, Pick::Toggle}, {4, Pick::Toggle}, {2, Pick::Toggle}}),
                 "1* 2 3 4 5*^"},
        ListCase{"CtrlClickOffTheCurrentMovesItToTheNextSelected", 5,
                 Choose({{1, Pick::Only}, {3, Pick::Toggle}, {3, Pick::Toggle}}), "1 2*^ 3 4 5"},
        ListCase{"TheLastSelectedSceneCannotBeTakenAway", 3, Choose({{1, Pick::Only}, {1, Pick::Toggle}}),
                 "1 2*^ 3"},
        ListCase{"PastTheEndMeansTheLast", 3, Choose({{9, Pick::Only}}), "1 2 3*^"}),
    [](const auto& info) { return std::string(info.param.name); });

// The target of a move is a gap in the order before the move: gap i lies in front of index i, and
// the count itself means the end. Moving index 1 to gap 5 of six scenes therefore puts label 2
// right before label 6.
INSTANTIATE_TEST_SUITE_P(
    Reorder, SceneListTest,
    ::testing::Values(
        ListCase{"OneSceneBehindAnother", 6, [](SceneList& l) { l.Choose(1, Pick::Only), l.MoveSelected(5); },
                 "1 3 4 5 2*^ 6"},
        ListCase{"ToTheEnd", 4, [](SceneList& l) { l.Choose(0, Pick::Only), l.MoveSelected(4); },
                 "2 3 4 1*^"},
        ListCase{"ScatteredScenesKeepTheirOrder", 6,
                 [](SceneList& l) { l.Choose(4, Pick::Only), l.Choose(1, Pick::Toggle), l.MoveSelected(0); },
                 "2*^ 5* 1 3 4 6"},
        ListCase{"ABlockForward", 6,
                 [](SceneList& l) { l.Choose(1, Pick::Only), l.Choose(2, Pick::Range), l.MoveSelected(5); },
                 "1 4 5 2* 3*^ 6"},
        ListCase{"OntoItselfChangesNothing", 4,
                 [](SceneList& l) {
                     // Indices 1-2 are selected. Gaps 1 and 3 are the block's edges and gap 2 is
                     // inside it, so none of them would change the order and each move reports
                     // false.
                     l.Choose(1, Pick::Only), l.Choose(2, Pick::Range);
                     EXPECT_FALSE(l.MoveSelected(2));
                     EXPECT_FALSE(l.MoveSelected(3));
                     EXPECT_FALSE(l.MoveSelected(1));
                 },
                 "1 2* 3*^ 4"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CutCopyPaste, SceneListTest,
    ::testing::Values(ListCase{"RemovingTheSelectionLeavesTheNextSceneCurrent", 5,
                               [](SceneList& l) {
                                   l.Choose(1, Pick::Only), l.Choose(2, Pick::Range), l.RemoveSelected();
                               },
                               "1 4*^ 5"},
                      ListCase{"RemovingAtTheEnd", 3,
                               [](SceneList& l) { l.Choose(2, Pick::Only), l.RemoveSelected(); }, "1 2*^"},
                      ListCase{"RemovingEverySceneKeepsTheFirst", 3,
                               [](SceneList& l) { l.Choose(2, Pick::Range), l.RemoveSelected(); }, "1*^"},
                      ListCase{"PastedAfterTheCurrentAndSelected", 4,
                               [](SceneList& l) {
                                   l.Choose(0, Pick::Only), l.Choose(1, Pick::Range);
                                   // Copied before GoTo, which makes label 3 current and so
                                   // changes the selection. The paste then lands behind 3, and its
                                   // first scene becomes current.
                                   const auto copied = l.SelectedScenes();
                                   l.GoTo(2);
                                   l.InsertAfterCurrent(copied);
                               },
                               "1 2 3 1*^ 2* 4"},
                      ListCase{"OldPasteGoesBeforeTheCurrent", 4,
                               [](SceneList& l) {
                                   l.GoTo(1);
                                   // Labels 4 and 3 go in as given, in front of label 2.
                                   // Afterwards the last scene of the list is current, not a
                                   // pasted one.
                                   l.PasteBeforeCurrent({l[3], l[2]});
                               },
                               "1 4 3 2 3 4*^"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneList, NeverEmptyAndNeverPastTheLimit) {
    Scene fallback;
    fallback.channels[0] = 42;
    SceneList empty({}, fallback);
    EXPECT_EQ(empty.Scenes(), std::vector<Scene>{fallback});
    // The single remaining scene is kept, so nothing is removed and the call says so.
    EXPECT_FALSE(empty.RemoveSelected());

    SceneList full(std::vector<Scene>(MaxScenesPerProgram), Scene{});
    EXPECT_FALSE(full.AppendCopyOfCurrent());
    EXPECT_FALSE(full.InsertBeforeCurrent(Scene{}));
    EXPECT_FALSE(full.InsertAfterCurrent({Scene{}}));

    // Two places are free and five scenes are offered: the first two go in behind index 0, at 1
    // and 2, and the call still succeeds.
    SceneList almost(std::vector<Scene>(MaxScenesPerProgram - 2), Scene{});
    EXPECT_TRUE(almost.InsertAfterCurrent(std::vector<Scene>(5, fallback)));
    EXPECT_EQ(almost.Count(), size_t{MaxScenesPerProgram});
    EXPECT_EQ(almost.Selection(), (std::vector<size_t>{1, 2}));
}

}  // namespace
}  // namespace zeridud

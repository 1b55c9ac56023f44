/*
 * Checks the show model's starting values, its table of fixture types, its conversion between
 * UTF-8 and UTF-16, and what choosing a program does to the edit state. The last part follows one
 * state through two choices, first a filled slot and then an empty one, so the second result
 * depends on the scene the first one loaded.
 */
#include "model/show_model.h"

#include <gtest/gtest.h>

#include "model/edit_state.h"
#include "worded.h"

namespace zeridud {
namespace {

TEST(ShowModel, NewProjectHasThirtyOneEmptySlotsAndNoFixtures) {
    Project project;
    EXPECT_EQ(project.programs.size(), 31u);
    for (const auto& slot : project.programs) EXPECT_TRUE(slot.scenes.empty());
    EXPECT_TRUE(project.devices.empty());
}

TEST(ShowModel, DeviceTypesTable) {
    EXPECT_EQ(DeviceChannelCount(RGB), 3);
    EXPECT_EQ(DeviceChannelCount(RGBW), 4);
    EXPECT_EQ(DeviceChannelCount(Dimmer), 1);
    // 7 is no known type: it has no channels, and its name is just the number.
    EXPECT_EQ(DeviceChannelCount(7), 0);
    EXPECT_EQ(Polish(DeviceTypeName(RGB)), "RGB");
    EXPECT_EQ(Polish(DeviceTypeName(RGBW)), "RGBW");
    EXPECT_EQ(Polish(DeviceTypeName(Dimmer)), "Suwak");
    EXPECT_EQ(Polish(DeviceTypeName(7)), "7");
}

TEST(ShowModel, Utf16RoundTripKeepsPolishLettersAndMarksBrokenInput) {
    const std::string polish = "Żółta ściana ąę";
    EXPECT_EQ(ToUtf8(ToUtf16(polish)), polish);
    EXPECT_EQ(ToUtf16("\xF0\x9F\x92\xA1"), std::u16string(u"\U0001F4A1"));
    // Half a surrogate pair has no UTF-8 form, so it becomes U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // The literal is split because "\xFFb" would read the b as one more hex digit.
    EXPECT_EQ(ToUtf16("a\xFF"
                      "b"),
              u"a\uFFFDb");
    EXPECT_EQ(ToUtf16("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong NUL
}

TEST(EditState, SelectingAProgramLoadsItsFirstSceneAndAnEmptySlotGetsTheWorkingScene) {
    EditState state;
    Scene scene;
    scene.time = 40;
    scene.channels[4] = 200;
    state.project.programs[3].scenes = {scene, Scene{}};
    // Leftovers that the choice must replace: another working scene, eight scenes and a current
    // index of 5.
    state.Lock().WorkingScene().channels[0] = 9;
    state.Lock().Scenes() = SceneList(std::vector<Scene>(8), Scene{});
    state.Lock().Scenes().GoTo(5);
    {
        // The block lets go of the lock before the state is read below.
        auto lock = state.Lock();
        lock.SelectProgram(3);
    }
    EXPECT_EQ(state.CurrentProgram(), 3);
    EXPECT_EQ(state.CopyOfScenes().Scenes().size(), 2u);
    EXPECT_EQ(state.CopyOfWorkingScene(), scene);
    EXPECT_EQ(state.CopyOfScenes().CurrentIndex(), 0u);
    EXPECT_EQ(state.LiveFrame()[4], 200);

    {
        auto lock = state.Lock();
        lock.SelectProgram(7);
    }
    // Slot 7 is empty, so it gets the scene loaded from slot 3: channel values kept, time 40
    // replaced by the default.
    Scene given = scene;
    given.time = DefaultSceneTime;
    EXPECT_EQ(state.CopyOfScenes().Scenes(), std::vector<Scene>{given});
    EXPECT_EQ(state.Lock().OpenedScenes(), std::vector<Scene>{given});
    EXPECT_EQ(state.CopyOfWorkingScene(), given);
}

}  // namespace
}  // namespace zeridud

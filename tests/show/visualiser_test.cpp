#include "show/visualiser.h"

#include <gtest/gtest.h>

#include "fixture_device.h"
#include "show/colour_mixer.h"
#include "worded.h"

namespace zeridud {
namespace {

using test::MakeFixture;

TEST(ProgramStrip, ThirtyPanelsSpreadOverTheGroupBox) {
    auto boxes = ProgramStripLayout(1137);
    ASSERT_EQ(boxes.size(), 30u);
    EXPECT_EQ(boxes[0].left, 18);
    EXPECT_EQ(boxes[1].left, 55);
    EXPECT_EQ(boxes[2].left, 92);
    EXPECT_EQ(boxes[29].left, 1091);
    for (const auto& b : boxes) {
        EXPECT_EQ(b.width, 27);
        EXPECT_EQ(b.height, 33);
        EXPECT_EQ(b.top, 10);
    }
}

TEST(Visualiser, OneColumnPerGroupInAscendingIndexNamedAfterItsFirstFixture) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"a", 1, RGB, 3), MakeFixture(u"b", 4, RGB, 1), MakeFixture(u"c", 7, RGB, 3),
                    MakeFixture(u"d", 10, RGB, 2)};
    v.BuildVisualiser(1135);
    ASSERT_EQ(v.vizGroupCount, 3);
    ASSERT_EQ(v.Columns().size(), 3u);
    EXPECT_EQ(v.Columns()[0].caption, u"b");
    EXPECT_EQ(v.Columns()[1].caption, u"d");
    EXPECT_EQ(v.Columns()[2].caption, u"a");
    EXPECT_EQ(v.PanelFixture(2)->name, u"a");
    for (const auto& f : v.vizDevices) {
        if (f.vizIndex == 3) {
            EXPECT_EQ(f.vizPanel, 2);
        }
    }
    EXPECT_EQ(v.PanelFixture(3), nullptr);
}

TEST(Visualiser, FourGroupsGeometryAndTilesForFixturesWithoutGroup) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"1", 1, RGB, 1),      MakeFixture(u"2", 4, RGB, 2),
                    MakeFixture(u"3", 7, RGB, 3),      MakeFixture(u"4", 10, RGB, 4),
                    MakeFixture(u"t1", 13, Dimmer, 0), MakeFixture(u"t2", 14, Dimmer, 0)};
    v.BuildVisualiser(1135);
    ASSERT_EQ(v.Columns().size(), 4u);
    int lefts[] = {6, 289, 572, 855};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v.Columns()[k].colour.left, lefts[k]);
        EXPECT_EQ(v.Columns()[k].colour.width, 273);
    }
    ASSERT_EQ(v.Tiles().size(), 2u);
    EXPECT_EQ(v.Tiles()[0].panel, 4);
    EXPECT_EQ(v.Tiles()[1].panel, 5);
    EXPECT_EQ(v.Tiles()[1].colour.left, 30);
    EXPECT_EQ(v.Tiles()[1].caption, u"t2");
    EXPECT_EQ(v.PanelFixture(4), nullptr);  // no fixture answers to a tile
}

TEST(Visualiser, AGroupIndexOfOneHundredFromAFileStillGetsItsColumn) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"x", 1, RGB, 100), MakeFixture(u"y", 4, RGB, 100)};
    v.BuildVisualiser(1135);
    ASSERT_EQ(v.vizGroupCount, 1);
    ASSERT_EQ(v.Columns().size(), 1u);
    EXPECT_EQ(v.vizDevices[0].vizPanel, 0);
    EXPECT_EQ(v.vizDevices[1].vizPanel, 0);
}

class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        v.vizDevices = {MakeFixture(u"1", 1, RGB, 1), MakeFixture(u"2", 4, RGB, 2),
                        MakeFixture(u"3", 7, Dimmer, 3), MakeFixture(u"4", 8, RGB, 4)};
        v.BuildVisualiser(1135);
    }
    Visualiser v;
};

// Clicks as a desktop takes them: a plain click selects that group alone, Ctrl+click adds or
// removes one, Shift+click selects the run from the last clicked group, a right click begins a run
// that the next click ends. Groups: RGB, RGB, Suwak, RGB; a click of the other kind starts anew.
TEST_F(SelectionTest, ClicksSelectByTheDesktopsConvention) {
    struct Click {
        MouseButton button;
        int32_t panel;
        ClickKind kind = ClickKind::Plain;
    };
    const auto L = MouseButton::Left, R = MouseButton::Right;
    const struct {
        const char* label;
        std::vector<Click> clicks;
        std::vector<int32_t> selected;
    } cases[] = {
        {"a plain click selects one alone", {{L, 0}, {L, 1}}, {1}},
        {"a plain click on the selected group keeps it", {{L, 1}, {L, 1}}, {1}},
        {"ctrl adds", {{L, 0}, {L, 1, ClickKind::Toggle}}, {0, 1}},
        {"ctrl removes", {{L, 0}, {L, 1, ClickKind::Toggle}, {L, 0, ClickKind::Toggle}}, {1}},
        {"shift selects the run from the last click", {{L, 1}, {L, 0, ClickKind::Run}}, {1, 0}},
        {"shift again keeps the run's start", {{L, 1}, {L, 0, ClickKind::Run}, {L, 1, ClickKind::Run}}, {1}},
        {"shift first is a plain click", {{L, 1, ClickKind::Run}}, {1}},
        {"right then left selects the run", {{L, 3}, {R, 0}, {L, 1}}, {0, 1}},
        {"a backward right run", {{R, 1}, {R, 0}}, {1, 0}},
        {"the other kind starts anew", {{L, 0}, {L, 1, ClickKind::Toggle}, {L, 2, ClickKind::Toggle}}, {2}},
        {"a run over the other kind keeps its last kind", {{L, 0}, {L, 3, ClickKind::Run}}, {3}},
        {"the middle button does nothing", {{L, 1}, {MouseButton::Middle, 0}}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Visualiser fresh = v;
        for (const auto& click : c.clicks) fresh.ClickVisualiserPanel(click.button, click.panel, click.kind);
        EXPECT_EQ(fresh.selectedPanels, c.selected);
        EXPECT_FALSE(fresh.rangeStartPending);
    }
    EXPECT_TRUE(v.ClickVisualiserPanel(L, 0));
    EXPECT_FALSE(v.ClickVisualiserPanel(L, 0)) << "nothing changed";
}

TEST_F(SelectionTest, TheCaptionNamesEveryGroupInOrder) {
    v.vizDevices[3].vizIndex = 5;  // group numbers as the user gave them: 1, 2, 3, 5
    v.BuildVisualiser(1135);
    v.selectedPanels = {3};
    EXPECT_EQ(v.SelectedGroupsList(), "");
    v.selectedPanels = {3, 0, 1};
    EXPECT_EQ(v.SelectedGroupsList(), "1, 2, 5");
}

TEST_F(SelectionTest, BackgroundDoubleClickSelectsAllThenNothing) {
    // Groups RGB, RGB, Dimmer, RGB: each change of kind clears the selection on the way.
    v.SelectAllColumns();
    EXPECT_EQ(v.selectedPanels, (std::vector<int32_t>{3}));
    v.SelectAllColumns();
    EXPECT_TRUE(v.selectedPanels.empty());
    v.SelectAllColumns();
    EXPECT_EQ(v.selectedPanels, (std::vector<int32_t>{3}));
}

// A fader sets its own channel in every selected group and leaves the others as each group had
// them: four colours stay four colours.
TEST(ColourMixer, AFaderChangesItsOwnChannelOnly) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"rgb", 1, RGB, 1), MakeFixture(u"rgb2", 4, RGB, 1),
                    MakeFixture(u"rgbw", 10, RGBW, 2), MakeFixture(u"s", 20, Dimmer, 3)};
    v.BuildVisualiser(1135);
    v.selectedPanels = {0, 1};
    std::array<uint8_t, ChannelCount> ch{};
    ch[0] = 255, ch[4] = 255, ch[10] = 200, ch[11] = 100, ch[12] = 77;  // red, green, orange + white
    ApplyFaders(FaderBlue, {9, 9, 150, 99}, v, ch);
    const std::array<uint8_t, 12> expected{255, 0, 150, 0, 255, 150, 0, 0, 0, 0, 200, 150};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ch[i], expected[i]) << "channel " << i;
    EXPECT_EQ(ch[12], 77);

    ApplyFaders(FaderWhite, {9, 9, 150, 99}, v, ch);
    EXPECT_EQ(ch[12], 99);
    EXPECT_EQ(ch[6], 0);  // RGB fixtures take no white
    EXPECT_EQ(ch[19], 0);
}

// Where the selected groups differ in a channel the mixer says so; the levels shown are the last
// selected group's.
TEST(ColourMixer, TheMixerShowsWhereTheSelectedGroupsDiffer) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"a", 1, RGB, 1), MakeFixture(u"b", 4, RGBW, 2),
                    MakeFixture(u"c", 8, RGBW, 3)};
    v.BuildVisualiser(1135);
    std::array<uint8_t, ChannelCount> ch{};
    ch[0] = 255, ch[3] = 255, ch[4] = 30, ch[6] = 5, ch[7] = 255, ch[10] = 5;
    v.selectedPanels = {0, 1, 2};
    auto shown = SelectionValues(v, ch);
    EXPECT_EQ(shown.groups, "1, 2, 3");
    EXPECT_EQ(shown.differ, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(shown.red, 255);
    v.selectedPanels = {0, 1};
    EXPECT_EQ(SelectionValues(v, ch).differ, (std::array<bool, 4>{false, true, false, false}));
    v.selectedPanels = {1};
    shown = SelectionValues(v, ch);
    EXPECT_EQ(shown.name, u"b");
    EXPECT_EQ(shown.differ, (std::array<bool, 4>{}));
}

TEST(ColourMixer, SliderGroupTakesTheWhiteFaderAndFixturesPastTheFrameAreSkipped) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"s1", 5, Dimmer, 1), MakeFixture(u"s2", 9, Dimmer, 1),
                    MakeFixture(u"far", 60, Dimmer, 1)};
    v.BuildVisualiser(1135);
    v.selectedPanels = {0};
    std::array<uint8_t, ChannelCount> ch{};
    ApplyFaders(FaderGreen, {1, 2, 3, 150}, v, ch);
    EXPECT_EQ(ch, (std::array<uint8_t, ChannelCount>{})) << "only the white fader drives a slider";
    ApplyFaders(FaderWhite, {1, 2, 3, 150}, v, ch);
    EXPECT_EQ(ch[4], 150);
    EXPECT_EQ(ch[8], 150);

    auto shown = PanelValuesFor(0, v, ch);
    EXPECT_EQ(shown.kind, PanelValues::Kind::Slider);
    EXPECT_EQ(shown.white, 150);
    EXPECT_EQ(shown.name, u"s1");
    EXPECT_EQ(PanelValuesFor(-1, v, ch).kind, PanelValues::Kind::Hide);
    EXPECT_EQ(PanelValuesFor(7, v, ch).kind, PanelValues::Kind::Unchanged);
}

// Groups (in panel order): an RGB pair, an RGBW fixture, a Suwak, an RGBW fixture whose white
// channel lies past the frame, and an RGB fixture sharing its group with an RGBW one.
TEST(ColourMixer, WhiteFaderDrivesASelectionOnlyWhenAFixtureHasAWhiteChannel) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"rgb", 1, RGB, 1),    MakeFixture(u"rgb2", 4, RGB, 1),
                    MakeFixture(u"rgbw", 10, RGBW, 2), MakeFixture(u"s", 20, Dimmer, 3),
                    MakeFixture(u"far", 46, RGBW, 4),  MakeFixture(u"mix", 30, RGB, 5),
                    MakeFixture(u"mixw", 33, RGBW, 5)};
    v.BuildVisualiser(1135);
    const struct {
        std::vector<int32_t> selected;
        bool drives;
    } cases[] = {{{}, false},  {{0}, false}, {{0, 1}, true},  {{2}, true},
                 {{3}, false}, {{4}, true},  {{0, 3}, false}, {{47}, false}};
    for (const auto& c : cases) {
        v.selectedPanels = c.selected;
        EXPECT_EQ(WhiteFaderDrivesSelection(v), c.drives) << ::testing::PrintToString(c.selected);
    }
}

// The faders show only the last selected group; a picked colour equal to what they show must still
// reach the other groups, and the RGBW white channel keeps its value.
TEST(ColourMixer, PickedColourGoesToEverySelectedGroupEvenWhenTheFadersShowIt) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"a", 1, RGB, 1), MakeFixture(u"b", 4, RGBW, 2),
                    MakeFixture(u"c", 8, RGB, 3)};
    v.BuildVisualiser(1135);
    v.selectedPanels = {1, 2, 0};  // "a" last: its black is what the faders show
    std::array<uint8_t, ChannelCount> ch{};
    ch[3] = 255, ch[4] = 128, ch[6] = 40, ch[7] = 9, ch[8] = 9, ch[9] = 9;
    const struct {
        uint32_t colour;
        std::array<uint8_t, 3> rgb;
    } picks[] = {{0x000000, {0, 0, 0}}, {RgbColour(10, 20, 30), {10, 20, 30}}};
    for (const auto& pick : picks) {
        const auto positions = ApplyPickedColour(pick.colour, 77, v, ch);
        EXPECT_EQ(positions, (std::array<uint8_t, 4>{pick.rgb[0], pick.rgb[1], pick.rgb[2], 77}));
        for (int o : {0, 3, 7})
            for (int i = 0; i < 3; ++i) EXPECT_EQ(ch[o + i], pick.rgb[i]) << "channel " << o + i;
        EXPECT_EQ(ch[6], 40);  // the RGBW fixture's white
    }
}

TEST(Visualiser, ColoursFollowTheFirstFixtureOfEachGroup) {
    Visualiser v;
    v.vizDevices = {MakeFixture(u"rgbw", 1, RGBW, 1), MakeFixture(u"s", 5, Dimmer, 2),
                    MakeFixture(u"far", 47, RGB, 3)};
    v.BuildVisualiser(1135);
    std::array<uint8_t, ChannelCount> ch{};
    ch[0] = 10;
    ch[1] = 20;
    ch[2] = 30;
    ch[3] = 40;
    ch[4] = 50;
    ch[46] = 1;
    ch[47] = 2;
    EXPECT_EQ(v.ColoursOf(0, ch).colour, RgbColour(10, 20, 30));
    EXPECT_EQ(v.ColoursOf(0, ch).white, GreyColour(40));
    EXPECT_EQ(v.ColoursOf(1, ch).colour, GreyColour(50));
    EXPECT_EQ(v.ColoursOf(2, ch).colour, RgbColour(1, 2, 0));  // blue would be channel 49
}

}  // namespace
}  // namespace zeridud

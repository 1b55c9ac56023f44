/*
 * Tests the rules that change a fixture list: adding, moving, regrouping and removing. Each
 * function works on the list in place and reports by its bool whether the change was taken, so the
 * tests compare the whole list afterwards and not just the result. The channel frame runs from 1
 * to 48. Most tables build their lists with Dev, and RgbRun supplies the gapless run of RGB
 * fixtures that repeated adding should produce.
 */
#include "club/device_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "config/sample_files.h"

namespace zeridud {
namespace {

KyClubDevice Dev(uint32_t start, uint32_t end, int32_t type = RGB, uint32_t viz = 1,
                 std::u16string name = u"x") {
    return test::MakeDevice(std::move(name), start, end, type, viz);
}

// Element i covers channels 3i+1 to 3i+3 and has i+1 as both name and visualiser index, so i = 2
// gives 7-9, index 3 and name "3".
std::vector<KyClubDevice> RgbRun(int count) {
    std::vector<KyClubDevice> list;
    for (int i = 0; i < count; ++i)
        list.push_back(Dev(3 * i + 1, 3 * i + 3, RGB, i + 1, ToUtf16(std::to_string(i + 1))));
    return list;
}

struct AddCase {
    const char* what;
    std::vector<KyClubDevice> before;
    int32_t type;
    bool added;
    // Also filled for refused additions, because AddDevice sorts the list by end address even when
    // the new fixture does not fit.
    std::vector<KyClubDevice> after;
};

TEST(AddDevice, PlacesTheNewFixtureAboveTheHighestChannel) {
    const auto fifteen = RgbRun(15);
    auto fifteenAndSuwak = fifteen;
    fifteenAndSuwak.push_back(Dev(46, 46, Suwak, 16, u"16"));
    // The new fixture starts one above the highest end address and is named after the new count.
    // In the reordered case the highest end is 12, so the Suwak gets channel 13 and name "3"; its
    // visualiser index is 2, one above that of the fixture ending at 12. The huge index 0xFFFFFFFF
    // must come out as the new count, 2, and not wrap to 0.
    const std::vector<AddCase> cases = {
        {"empty list, RGBW", {}, RGBW, true, {Dev(1, 4, RGBW, 1, u"1")}},
        {"Suwak after fifteen RGB takes 46", fifteen, Suwak, true, fifteenAndSuwak},
        {"list reordered by end address before adding",
         {Dev(10, 12, RGB, 1, u"a"), Dev(1, 3, RGB, 2, u"b")},
         Suwak,
         true,
         {Dev(1, 3, RGB, 2, u"b"), Dev(10, 12, RGB, 1, u"a"), Dev(13, 13, Suwak, 2, u"3")}},
        {"RGB after channel 47 does not fit, list stays sorted",
         {Dev(45, 47, RGB, 1), Dev(1, 3, RGB, 1)},
         RGB,
         false,
         {Dev(1, 3, RGB, 1), Dev(45, 47, RGB, 1)}},
        {"Suwak after channel 47 takes 48",
         {Dev(45, 47)},
         Suwak,
         true,
         {Dev(45, 47), Dev(48, 48, Suwak, 2, u"2")}},
        {"unknown stored type is passed like any other",
         {Dev(10, 12, 7, 1)},
         RGB,
         true,
         {Dev(10, 12, 7, 1), Dev(13, 15, RGB, 2, u"2")}},
        {"end address 0xFFFFFFFF from a file does not wrap to channel 0",
         {Dev(1, 0xFFFFFFFF)},
         Suwak,
         false,
         {Dev(1, 0xFFFFFFFF)}},
        {"huge visualiser index from a file",
         {Dev(1, 3, RGB, 0xFFFFFFFF)},
         Suwak,
         true,
         {Dev(1, 3, RGB, 0xFFFFFFFF), Dev(4, 4, Suwak, 2, u"2")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = c.before;
        EXPECT_EQ(AddDevice(list, c.type), c.added);
        EXPECT_EQ(list, c.after);
    }
}

// The group of the fixture with the highest end address, plus one, at most the new count.
TEST(AddDevice, DefaultVisualiserIndexFollowsTheHighestFixture) {
    // The list grows to four, so the results are 1 + 1 = 2, 3 + 1 = 4, and 5 + 1 = 6 cut to 4.
    const std::vector<std::pair<uint32_t, uint32_t>> cases = {{1, 2}, {3, 4}, {5, 4}};
    for (const auto& [highest, expected] : cases) {
        SCOPED_TRACE(highest);
        // The highest fixture stands in the middle on purpose. For `highest` = 1, going by the
        // last element would give 3 and by the largest index 4, while the expected value is 2.
        std::vector<KyClubDevice> list = {Dev(1, 3, RGB, 3), Dev(7, 9, RGB, highest), Dev(4, 6, RGB, 2)};
        ASSERT_TRUE(AddDevice(list, Suwak));
        EXPECT_EQ(list.back(), Dev(10, 10, Suwak, expected, u"4"));
    }
}

// Sixteen fixtures of three channels use up exactly 48, so even a one-channel Suwak is refused
// afterwards.
TEST(AddDevice, SixteenRgbFillTheFrameAndTheSeventeenthIsNotAdded) {
    std::vector<KyClubDevice> list;
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(AddDevice(list, RGB)) << i;
    EXPECT_EQ(list, RgbRun(16));
    EXPECT_FALSE(AddDevice(list, RGB));
    EXPECT_FALSE(AddDevice(list, Suwak));
    EXPECT_EQ(list, RgbRun(16));
}

struct StartCase {
    const char* what;
    std::vector<KyClubDevice> list;
    size_t index;
    int32_t value;
    bool taken;
};

// A start is taken when the range it opens lies inside 1-48 and meets no other fixture. An RGB
// fixture at 46 ends at 48 and fits; at 47 it would end at 49. The extreme 32-bit values make sure
// that computing the end cannot turn a bad start into a good one.
TEST(SetStartAddress, TakesOnlyFreeAddressesInsideTheFrame) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const std::vector<KyClubDevice> one = {Dev(1, 3)};
    const std::vector<KyClubDevice> two = {Dev(1, 3), Dev(4, 6)};
    const std::vector<StartCase> cases = {
        {"RGB ending at 48", one, 0, 46, true},
        {"RGB ending at 49", one, 0, 47, false},
        {"zero", one, 0, 0, false},
        {"negative", one, 0, -3, false},
        {"largest value", one, 0, kMax, false},
        {"smallest value", one, 0, kMin, false},
        {"own present channels do not count", one, 0, 2, true},
        {"overlaps channel 3 of the other", two, 1, 3, false},
        {"overlaps the other from below", two, 0, 2, false},
        {"free channels", two, 1, 7, true},
        {"RGBW ending at 48", {Dev(1, 4, RGBW)}, 0, 45, true},
        {"RGBW ending at 49", {Dev(1, 4, RGBW)}, 0, 46, false},
        {"Suwak on 48", {Dev(1, 1, Suwak)}, 0, 48, true},
        {"unknown type has no channel count", {Dev(10, 12, 7)}, 0, 20, false},
        {"index outside the list", one, 1, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto list = c.list;
        EXPECT_EQ(SetStartAddress(list, c.index, c.value), c.taken);
        auto expected = c.list;
        // The guard also keeps the case with an index outside the list from reading past
        // `expected`.
        if (c.taken) {
            expected[c.index].startAddress = static_cast<uint32_t>(c.value);
            expected[c.index].endAddress =
                static_cast<uint32_t>(c.value + DeviceChannelCount(expected[c.index].deviceType) - 1);
        }
        EXPECT_EQ(list, expected);
    }
}

// Zero is accepted here although the table's check at OK refuses it. The upper limit is the
// fixture count, so with three fixtures 3 is taken and 4 is not.
TEST(SetVizIndex, TakesZeroToTheNumberOfFixtures) {
    const auto three = RgbRun(3);
    const std::vector<std::pair<int32_t, bool>> cases = {
        {0, true},  {1, true},   {3, true},
        {4, false}, {-1, false}, {std::numeric_limits<int32_t>::min(), false}};
    for (const auto& [value, taken] : cases) {
        SCOPED_TRACE(value);
        auto list = three;
        EXPECT_EQ(SetVizIndex(list, 1, value), taken);
        auto expected = three;
        if (taken) expected[1].vizIndex = static_cast<uint32_t>(value);
        EXPECT_EQ(list, expected);
    }
    auto list = three;
    // Indexes count from 0, so 3 is one past the last of three fixtures.
    EXPECT_FALSE(SetVizIndex(list, 3, 1));
    EXPECT_EQ(list, three);
}

TEST(RemoveDevice, LeavesTheOthersUntouched) {
    auto list = RgbRun(3);
    EXPECT_FALSE(RemoveDevice(list, 3));
    ASSERT_TRUE(RemoveDevice(list, 1));
    const auto all = RgbRun(3);
    EXPECT_EQ(list, (std::vector<KyClubDevice>{all[0], all[2]}));
    EXPECT_EQ(list[1].vizIndex, 3u);  // now above the count; the check at OK refuses it
}

}  // namespace
}  // namespace zeridud

/*
 * Tests the fixture table as a grid of text cells laid over a list of fixtures. Typed text goes in
 * through SetEditText, which keeps the text in the cell but changes the fixture in `editDevices`
 * only when the value is acceptable. The tests therefore compare three things after an edit: the
 * cell, the stored fixture, and the verdict given by DrawCell's ink and the two Check methods,
 * which return true when something is wrong. Changes made directly to the list reach the cells
 * only after FillGrid.
 */
#include "club/club_table.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "club/device_rules.h"

namespace zeridud {
namespace {

using Row = std::vector<std::string>;

Row RowOf(const ClubTable& table, int row) {
    Row cells;
    for (int c = 0; c < ClubTable::ColumnCount; ++c) cells.push_back(table.Cell(c, row));
    return cells;
}

TEST(ParseCellNumber, ReadsSignedWholeDecimalsOnly) {
    const std::vector<std::pair<const char*, std::optional<int32_t>>> cases = {
        {"12", 12},
        {"-3", -3},
        {"+7", 7},
        {"007", 7},
        {"2147483647", std::numeric_limits<int32_t>::max()},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1x", std::nullopt},
        {" 1", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseCellNumber(text), expected);
        // Text that is not a number reads as 0 here, so CellNumber alone cannot tell "abc" from
        // "0"; ParseCellNumber can.
        EXPECT_EQ(CellNumber(text), expected.value_or(0));
    }
}

TEST(ClubTableGrid, ShowsHeadersABlankRowAndOneRowPerFixture) {
    ClubTable table;
    ASSERT_EQ(table.RowCount(), 2);
    EXPECT_EQ(RowOf(table, 0), (Row{"Lp.", "Nazwa", "Adr. start", "Adr. end", "Urządzenie", "Vizualizer"}));
    // With no fixtures the grid still has one row under the header, with six empty cells.
    EXPECT_EQ(RowOf(table, 1), Row(6, ""));
    EXPECT_EQ(table.DrawCell(ClubTable::ColumnStart, 1), CellInk::Red);  // no fixture in the row

    ASSERT_TRUE(AddDevice(table.editDevices, RGB));
    // The result equals the number of fixtures, which is also the row of the last one, since row 0
    // holds the headers.
    EXPECT_EQ(table.FillGrid(), 1);
    EXPECT_EQ(RowOf(table, 1), (Row{"1", "1", "1", "3", "RGB", "1"}));
    EXPECT_FALSE(table.CheckAddresses());
    EXPECT_FALSE(table.CheckVizIndexes());

    // Pushed straight into the list, past the checks of AddDevice, as a record with unusual values
    // could be. Type 7 has no name to show, so its cell holds the number.
    KyClubDevice odd;
    odd.name = u"Ściana";
    odd.startAddress = 3000000000u;
    odd.endAddress = 3000000002u;
    odd.deviceType = 7;
    odd.vizIndex = 2;
    table.editDevices.push_back(odd);
    EXPECT_EQ(table.FillGrid(), 2);
    EXPECT_EQ(RowOf(table, 2), (Row{"2", "Ściana", "3000000000", "3000000002", "7", "2"}));
    // An address no 32-bit number reaches cannot be confirmed, so OK refuses until it is edited.
    EXPECT_EQ(table.DrawCell(ClubTable::ColumnStart, 2), CellInk::Red);
    EXPECT_TRUE(table.CheckAddresses());
}

// Three RGB fixtures on 1-3, 4-6, 7-9 with visualiser indexes 1, 2, 3.
class ClubTableEdit : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddDevice(table.editDevices, RGB));
        // AddDevice sees only the list, so without this call the cells would still show the blank
        // row.
        table.FillGrid();
    }
    ClubTable table;
};

// Plays an address being typed character by character. A refused text stays visible in red while
// the end cell and the stored start keep the last accepted value: "12" on an RGB fixture gives
// 12-14, then "120" would need channels 120-122 and leaves 12-14 in place. The steps share one
// table, so their order matters.
TEST_F(ClubTableEdit, TypingAStartAddressMovesTheEndAtEachTakenValue) {
    table.SetEditText(ClubTable::ColumnStart, 3, "40");
    ASSERT_EQ(table.Cell(ClubTable::ColumnEnd, 3), "42");
    struct Step {
        const char* text;
        const char* end;
        uint32_t start;
        CellInk ink;
    };
    const std::vector<Step> steps = {
        {"", "42", 40, CellInk::Red},   // emptied: ignored, stays red until a value is typed
        {"1", "42", 40, CellInk::Red},  // overlaps fixture 1
        {"12", "14", 12, CellInk::Normal}, {"120", "14", 12, CellInk::Red},  // beyond channel 48
        {"12", "14", 12, CellInk::Normal}, {"1", "14", 12, CellInk::Red},
        {"", "14", 12, CellInk::Red},      {"2", "14", 12, CellInk::Red},  // overlaps fixtures 1 and 2
        {"25", "27", 25, CellInk::Normal},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        table.SetEditText(ClubTable::ColumnStart, 3, step.text);
        EXPECT_EQ(table.Cell(ClubTable::ColumnStart, 3), step.text);
        EXPECT_EQ(table.Cell(ClubTable::ColumnEnd, 3), step.end);
        EXPECT_EQ(table.editDevices[2].startAddress, step.start);
        EXPECT_EQ(table.DrawCell(ClubTable::ColumnStart, 3), step.ink);
        // In these steps a red start cell and a failed address check go together; the visualiser
        // column below does not keep that pairing.
        EXPECT_EQ(table.CheckAddresses(), step.ink == CellInk::Red);
    }
}

// Shows where ink, check and stored value part ways. With three fixtures, visualiser 4 is refused
// and the stored 1 stays, 0 is stored and drawn normally yet fails the check, and "x" is stored as
// 0 but drawn red because the text itself is no number.
TEST_F(ClubTableEdit, ColoursAndChecksFollowTheTypedCell) {
    struct Case {
        const char* what;
        int column;
        const char* text;
        CellInk ink;
        bool badAddress;
        bool badViz;
        uint32_t storedViz;
    };
    const std::vector<Case> cases = {
        {"start overlapping fixture 2", ClubTable::ColumnStart, "4", CellInk::Red, true, false, 1},
        {"start zero", ClubTable::ColumnStart, "0", CellInk::Red, true, false, 1},
        {"start not a number", ClubTable::ColumnStart, "a", CellInk::Red, true, false, 1},
        {"start free", ClubTable::ColumnStart, "30", CellInk::Normal, false, false, 1},
        {"start written differently", ClubTable::ColumnStart, "+01", CellInk::Normal, false, false, 1},
        {"visualiser 0 drawn normally, refused at OK", ClubTable::ColumnViz, "0", CellInk::Normal, false,
         true, 0},
        {"visualiser above the count", ClubTable::ColumnViz, "4", CellInk::Red, false, true, 1},
        {"visualiser negative", ClubTable::ColumnViz, "-1", CellInk::Red, false, true, 1},
        {"visualiser not a number reads 0", ClubTable::ColumnViz, "x", CellInk::Red, false, true, 0},
        {"visualiser emptied", ClubTable::ColumnViz, "", CellInk::Red, false, true, 1},
        {"visualiser shared group", ClubTable::ColumnViz, "3", CellInk::Normal, false, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one edit from affecting the next.
        ClubTable edited = table;
        edited.SetEditText(c.column, 1, c.text);
        EXPECT_EQ(edited.DrawCell(c.column, 1), c.ink);
        EXPECT_EQ(edited.CheckAddresses(), c.badAddress);
        EXPECT_EQ(edited.CheckVizIndexes(), c.badViz);
        EXPECT_EQ(edited.editDevices[0].vizIndex, c.storedViz);
        // Only the edited row turns red. A start of 4 typed in row 1 collides with fixture 2, but
        // it was not stored, so row 2 has no conflict to show.
        for (int row = 2; row <= 3; ++row) EXPECT_EQ(edited.DrawCell(c.column, row), CellInk::Normal);
    }
}

TEST_F(ClubTableEdit, NameFollowsTypingAndKeepsItsLastNonEmptyText) {
    table.SetEditText(ClubTable::ColumnName, 2, "Ś");
    table.SetEditText(ClubTable::ColumnName, 2, "Śc");
    table.SetEditText(ClubTable::ColumnName, 2, "");
    EXPECT_EQ(table.Cell(ClubTable::ColumnName, 2), "");
    // The emptied cell did not clear the name; the list holds it as UTF-16, while cells are plain
    // byte strings.
    EXPECT_EQ(table.editDevices[1].name, u"Śc");
    // Cells that are never typed into change nothing.
    table.SetEditText(ClubTable::ColumnEnd, 2, "20");
    table.SetEditText(ClubTable::ColumnType, 2, "RGBW");
    EXPECT_EQ(table.Cell(ClubTable::ColumnEnd, 2), "6");
    EXPECT_EQ(table.editDevices[1].endAddress, 6u);
    EXPECT_EQ(table.editDevices[1].deviceType, RGB);
}

// RemoveRow returns the row to select next: the same row while a fixture still follows, otherwise
// the new last one, and 0 when the list is empty or the row does not exist.
TEST_F(ClubTableEdit, RemovingRowsLeavesTheRestAndSelectsANeighbour) {
    EXPECT_EQ(table.RemoveRow(2), 2);
    EXPECT_EQ(RowOf(table, 1), (Row{"1", "1", "1", "3", "RGB", "1"}));
    // The running number becomes 2, but name, addresses and visualiser index move up unchanged.
    // Index 3 now exceeds the count of two, hence the red cell.
    EXPECT_EQ(RowOf(table, 2), (Row{"2", "3", "7", "9", "RGB", "3"}));
    EXPECT_EQ(table.DrawCell(ClubTable::ColumnViz, 2), CellInk::Red);
    EXPECT_TRUE(table.CheckVizIndexes());
    EXPECT_FALSE(table.CheckAddresses());

    EXPECT_EQ(table.RemoveRow(5), 0);  // no such row: nothing removed
    EXPECT_EQ(table.editDevices.size(), 2u);
    EXPECT_EQ(table.RemoveRow(2), 1);  // the last row: the new last is selected
    EXPECT_EQ(table.RemoveRow(1), 0);
    EXPECT_TRUE(table.editDevices.empty());
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(RowOf(table, 1), Row(6, ""));

    // The blank row takes typing but holds no fixture.
    table.SetEditText(ClubTable::ColumnStart, 1, "5");
    EXPECT_EQ(table.Cell(ClubTable::ColumnStart, 1), "5");
    EXPECT_EQ(table.DrawCell(ClubTable::ColumnStart, 1), CellInk::Red);
    EXPECT_FALSE(table.CheckAddresses());
    EXPECT_EQ(table.RemoveRow(1), 0);
    // Although there was no fixture to remove, the call wiped the typed "5".
    EXPECT_EQ(RowOf(table, 1), Row(6, ""));
}

TEST_F(ClubTableEdit, AddingRefillsTypedCellsFromTheList) {
    table.SetEditText(ClubTable::ColumnStart, 1, "5");  // refused: overlaps fixture 2
    ASSERT_TRUE(AddDevice(table.editDevices, Suwak));
    // Refilling rewrites the cells from the list, so the refused "5" gives way to the stored 1.
    // The new Suwak takes channel 10, right after 7-9.
    EXPECT_EQ(table.FillGrid(), 4);
    EXPECT_EQ(RowOf(table, 4), (Row{"4", "4", "10", "10", "Suwak", "4"}));
    EXPECT_EQ(table.Cell(ClubTable::ColumnStart, 1), "1");
    EXPECT_FALSE(table.CheckAddresses());
}

}  // namespace
}  // namespace zeridud

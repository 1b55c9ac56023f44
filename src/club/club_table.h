#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

// A cell's text read as a signed 32-bit whole decimal number (an optional sign, then digits only);
// no value for anything else, a number out of range included.
std::optional<int32_t> ParseCellNumber(std::string_view text);
// The same, with anything that is not a number reading as 0.
int32_t CellNumber(std::string_view text);

// How a cell of the fixture table is drawn: as the grid draws any cell, or with the normal or red
// text of the start-address and visualiser columns.
enum class CellInk { Plain, Normal, Red };

// The fixture table without its window: the working list and the texts of the grid's cells, which
// may hold typed values that the rules refused. Cells are addressed as the grid shows them: row 0
// holds the headers, column 0 the row numbers, row r the fixture editDevices[r - 1]. Texts are UTF-8.
class ClubTable {
public:
    enum Column { ColumnLp = 0, ColumnName, ColumnStart, ColumnEnd, ColumnType, ColumnViz, ColumnCount };
    static constexpr std::array<const char*, ColumnCount> Headers = {"Lp.",      "Nazwa",      "Adr. start",
                                                                     "Adr. end", "Urządzenie", "Vizualizer"};

    std::vector<KyClubDevice> editDevices;

    ClubTable() { FillGrid(); }

    int RowCount() const { return static_cast<int>(cells_.size()); }
    // "" outside the grid.
    const std::string& Cell(int column, int row) const;
    // The name, start-address and visualiser cells take typing; the others never do.
    static bool Editable(int column);

    // Refills every cell from editDevices: the headers, a blank row 1, then one row per fixture.
    // Returns the row to select (the last fixture's), or 0 for an empty list (selection unchanged).
    int FillGrid();
    // "<<" with row `selectedRow` selected. Returns the row to select afterwards, 0 for none.
    int RemoveRow(int selectedRow);
    // The cell's text changed while being typed: keep the text, take the value over when the rules
    // allow it. Empty texts and rows without a fixture change no fixture.
    void SetEditText(int column, int row, const std::string& text);

    CellInk DrawCell(int column, int row) const;
    // True when a fixture's start-address cell is 0, not a number or not its stored address.
    bool CheckAddresses() const;
    // True when a fixture's visualiser cell differs from its index or the index is outside 1..count.
    bool CheckVizIndexes() const;

private:
    std::string& CellRef(int column, int row) {
        return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    bool HasFixture(int row) const { return row >= 1 && static_cast<size_t>(row) <= editDevices.size(); }

    std::vector<std::array<std::string, ColumnCount>> cells_;
};

}  // namespace zeridud

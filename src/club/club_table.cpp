/*
 * Keeps the fixture list and the grid's texts side by side. FillGrid writes the texts from the
 * list; SetEditText goes the other way, storing the text first and then offering its value to the
 * device rules, which may refuse it. The two can therefore differ, and DrawCell and the two checks
 * find that out by reading the text again and comparing it with the fixture.
 */
#include "club/club_table.h"

#include <limits>

#include "club/device_rules.h"

namespace zeridud {

std::optional<int32_t> ParseCellNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate the magnitude with room for INT32_MIN, refusing as soon as it is out of range.
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    // In 64 bits the step past the limit cannot overflow. The limit differs by sign: "-2147483648"
    // is taken, "2147483648" is refused at its last digit.
    int64_t magnitude = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        magnitude = magnitude * 10 + (ch - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t CellNumber(std::string_view text) { return ParseCellNumber(text).value_or(0); }

const std::string& ClubTable::Cell(int column, int row) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string empty;
    if (column < 0 || column >= ColumnCount || row < 0 || row >= RowCount()) return empty;
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool ClubTable::Editable(int column) {
    return column == ColumnName || column == ColumnStart || column == ColumnViz;
}

int ClubTable::FillGrid() {
    const size_t n = editDevices.size();
    // There are at least two rows, so row 1 exists even without fixtures; RemoveRow relies on
    // that. All earlier texts go, refused ones included.
    cells_.assign(n == 0 ? 2 : n + 1, {});
    for (int c = 0; c < ColumnCount; ++c) CellRef(c, 0) = Headers[static_cast<size_t>(c)];
    for (size_t i = 0; i < n; ++i) {
        const KyClubDevice& device = editDevices[i];
        auto& row = cells_[i + 1];
        row[ColumnLp] = std::to_string(i + 1);
        row[ColumnName] = ToUtf8(device.name);
        row[ColumnStart] = std::to_string(device.startAddress);
        row[ColumnEnd] = std::to_string(device.endAddress);
        row[ColumnType] = DeviceTypeName(device.deviceType);
        row[ColumnViz] = std::to_string(device.vizIndex);
    }
    return static_cast<int>(n);
}

int ClubTable::RemoveRow(int selectedRow) {
    if (!editDevices.empty() && !HasFixture(selectedRow)) return 0;
    if (!editDevices.empty()) RemoveDevice(editDevices, static_cast<size_t>(selectedRow - 1));
    // Reached with the last fixture just removed or with a list that was empty already; either way
    // the blank row loses what was typed into it.
    if (editDevices.empty()) {
        for (auto& cell : cells_[1]) cell.clear();
        return 0;
    }
    FillGrid();
    // The selection stays on the same row number, which now holds the next fixture. Removing row 3
    // of 3 gives min(3, 2) = 2, the new last row.
    return std::min(selectedRow, static_cast<int>(editDevices.size()));
}

void ClubTable::SetEditText(int column, int row, const std::string& text) {
    if (!Editable(column) || row < 1 || row >= RowCount()) return;
    CellRef(column, row) = text;
    if (!HasFixture(row) || text.empty()) return;
    const auto i = static_cast<size_t>(row - 1);
    switch (column) {
        case ColumnName:
            editDevices[i].name = ToUtf16(text);
            break;
        case ColumnStart:
            // The end address moves with the start, so its cell is rewritten, but only when the
            // move was accepted. Text that is no number reads as 0, which is refused, and the
            // fixture keeps its address.
            if (SetStartAddress(editDevices, i, CellNumber(text)))
                CellRef(ColumnEnd, row) = std::to_string(editDevices[i].endAddress);
            break;
        case ColumnViz:
            // Here a 0, or text read as 0, is stored; CheckVizIndexes then reports it.
            SetVizIndex(editDevices, i, CellNumber(text));
            break;
        default:
            break;
    }
}

CellInk ClubTable::DrawCell(int column, int row) const {
    if ((column != ColumnStart && column != ColumnViz) || row < 1) return CellInk::Plain;
    if (!HasFixture(row)) return CellInk::Red;
    const KyClubDevice& device = editDevices[static_cast<size_t>(row - 1)];
    const auto count = static_cast<int64_t>(editDevices.size());
    const std::optional<int32_t> value = ParseCellNumber(Cell(column, row));
    bool normal;
    if (column == ColumnStart) {
        // An address of 0 from a file is red even though text and fixture agree.
        normal = value && *value != 0 && int64_t{*value} == int64_t{device.startAddress};
    } else {
        // The stored index is tested as well, since removing a fixture can leave it too high:
        // index 3 is red once only two fixtures remain. A 0 is drawn as normal here, yet
        // CheckVizIndexes reports it.
        normal = value && *value >= 0 && *value <= count && int64_t{device.vizIndex} <= count;
    }
    return normal ? CellInk::Normal : CellInk::Red;
}

bool ClubTable::CheckAddresses() const {
    for (size_t i = 0; i < editDevices.size(); ++i) {
        // A stored address beyond the signed 32-bit range reads back as 0 and is reported too.
        const int64_t value = CellNumber(Cell(ColumnStart, static_cast<int>(i + 1)));
        if (value == 0 || value != int64_t{editDevices[i].startAddress}) return true;
    }
    return false;
}

bool ClubTable::CheckVizIndexes() const {
    const auto count = static_cast<int64_t>(editDevices.size());
    for (size_t i = 0; i < editDevices.size(); ++i) {
        const int64_t value = CellNumber(Cell(ColumnViz, static_cast<int>(i + 1)));
        const int64_t index = editDevices[i].vizIndex;
        if (value != index || index < 1 || index > count) return true;
    }
    return false;
}

}  // namespace zeridud

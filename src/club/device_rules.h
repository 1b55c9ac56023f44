#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

// The rules that keep every fixture added or edited in the fixture table inside channels 1..48 and
// clear of the others. They act on the table's working list; a list read from a file is taken as it
// is and only the fixtures touched here are held to the rules.

// Appends a fixture of `type` directly above the highest end address in use, named after its row
// and with the next visualiser group. Sorts a non-empty list first, whether or not the new fixture
// fits. Returns false (appending nothing) when it would end beyond channel 48.
bool AddDevice(std::vector<KyClubDevice>& editDevices, int32_t type);

// Removes fixture `i`; the others keep their order, addresses, names and visualiser indexes.
// Returns false for an index outside the list.
bool RemoveDevice(std::vector<KyClubDevice>& editDevices, size_t i);

// Moves fixture `i` to start at `value`, its end following. Refused (nothing changes) when the
// fixture would leave channels 1..48, would share a channel with another fixture, or has a type
// whose channel count is unknown.
bool SetStartAddress(std::vector<KyClubDevice>& editDevices, size_t i, int32_t value);

// Sets fixture `i`'s visualiser group when 0 <= value <= number of fixtures. Group 0 is taken here
// so that the cell shows what was typed; the check at OK refuses it.
bool SetVizIndex(std::vector<KyClubDevice>& editDevices, size_t i, int32_t value);

void SortByEndAddress(std::vector<KyClubDevice>& editDevices);

}  // namespace zeridud

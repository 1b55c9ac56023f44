#include "club/device_rules.h"

#include <algorithm>
#include <string>

namespace zeridud {

// Addresses and indexes read from a file may be anything a 32-bit word holds, so every sum below is
// taken in 64 bits: a stored end address of 0xFFFFFFFF must not wrap a new fixture round to channel 0.

bool AddDevice(std::vector<KyClubDevice>& editDevices, int32_t type) {
    const int64_t count = DeviceChannelCount(type);
    if (count == 0) return false;

    KyClubDevice device;
    device.deviceType = type;
    if (editDevices.empty()) {
        device.name = u"1";
        device.startAddress = 1;
        device.endAddress = static_cast<uint32_t>(count);
        device.vizIndex = 1;
        editDevices.push_back(device);
        return true;
    }

    SortByEndAddress(editDevices);
    const KyClubDevice& last = editDevices.back();
    const int64_t n = static_cast<int64_t>(editDevices.size());
    const int64_t start = int64_t{last.endAddress} + 1;
    const int64_t end = start + count - 1;
    if (end > ChannelCount) return false;

    device.startAddress = static_cast<uint32_t>(start);
    device.endAddress = static_cast<uint32_t>(end);
    device.name = ToUtf16(std::to_string(n + 1));
    device.vizIndex =
        static_cast<uint32_t>(int64_t{last.vizIndex} < n + 1 ? int64_t{last.vizIndex} + 1 : n + 1);
    editDevices.push_back(device);
    return true;
}

bool RemoveDevice(std::vector<KyClubDevice>& editDevices, size_t i) {
    if (i >= editDevices.size()) return false;
    editDevices.erase(editDevices.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

bool SetStartAddress(std::vector<KyClubDevice>& editDevices, size_t i, int32_t value) {
    if (i >= editDevices.size()) return false;
    const int64_t count = DeviceChannelCount(editDevices[i].deviceType);
    if (count == 0) return false;
    const int64_t start = value;
    const int64_t end = start + count - 1;
    if (start < 1 || end > ChannelCount) return false;
    for (size_t k = 0; k < editDevices.size(); ++k) {
        if (k == i) continue;
        if (int64_t{editDevices[k].endAddress} >= start && int64_t{editDevices[k].startAddress} <= end)
            return false;
    }
    editDevices[i].startAddress = static_cast<uint32_t>(start);
    editDevices[i].endAddress = static_cast<uint32_t>(end);
    return true;
}

bool SetVizIndex(std::vector<KyClubDevice>& editDevices, size_t i, int32_t value) {
    if (i >= editDevices.size()) return false;
    if (value < 0 || static_cast<uint64_t>(value) > editDevices.size()) return false;
    editDevices[i].vizIndex = static_cast<uint32_t>(value);
    return true;
}

void SortByEndAddress(std::vector<KyClubDevice>& editDevices) {
    // Stable, so that equal end addresses (possible only in a list from a file) keep their order.
    std::stable_sort(
        editDevices.begin(), editDevices.end(),
        [](const KyClubDevice& a, const KyClubDevice& b) { return a.endAddress < b.endAddress; });
}

}  // namespace zeridud

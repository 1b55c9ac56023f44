#pragma once

#include <string>

#include "model/show_model.h"

namespace zeridud::test {

// A fixture of `type` from `start`, its end address following from the type's channel count.
inline Fixture MakeFixture(std::u16string name, uint32_t start, int32_t type, uint32_t vizIndex) {
    Fixture d;
    d.name = std::move(name);
    d.startAddress = start;
    d.endAddress = start + static_cast<uint32_t>(DeviceChannelCount(type)) - 1;
    d.deviceType = type;
    d.vizIndex = vizIndex;
    return d;
}

}  // namespace zeridud::test

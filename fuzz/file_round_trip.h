#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "files/project_file.h"
#include "files/show_json.h"

namespace zeridud::fuzz {

// Any input is either refused with a reason or read into a value that writes back as the input's
// own prefix (only trailing bytes are dropped) and survives the JSON form unchanged.
template <typename Decode, typename Encode, typename FromJson, typename ToJson>
int CheckFileRoundTrip(const uint8_t* data, size_t size, Decode decode, Encode encode, FromJson fromJson,
                       ToJson toJson) {
    DecodeError error;
    auto value = decode(std::span<const uint8_t>(data, size), error);
    if (!value) {
        if (error.what.Empty()) __builtin_trap();
        return 0;
    }
    auto encoded = encode(*value);
    if (encoded.size() > size || !std::equal(encoded.begin(), encoded.end(), data)) __builtin_trap();
    auto again = fromJson(toJson(*value), nullptr);
    if (!again || *again != *value) __builtin_trap();
    return 0;
}

}  // namespace zeridud::fuzz

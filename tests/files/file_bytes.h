#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zeridud::test {

// Assembles project and program files field by field, straight from the documented layouts and
// independently of the encoder under test.
struct FileBytes {
    std::vector<uint8_t> bytes;

    FileBytes& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
        return *this;
    }
    FileBytes& Name(const std::u16string& name) {
        U32(uint32_t(name.size()));
        for (char16_t unit : name) {
            bytes.push_back(uint8_t(unit & 0xFF));
            bytes.push_back(uint8_t(unit >> 8));
        }
        return *this;
    }
    FileBytes& FixtureRecord(const std::u16string& name, uint32_t start, uint32_t end, uint32_t type,
                             uint32_t viz) {
        return Name(name).U32(start).U32(end).U32(type).U32(viz);
    }
    // Channel i holds (first + i) mod 256.
    FileBytes& SceneRecord(uint32_t time, uint8_t fade, uint8_t first) {
        U32(time);
        bytes.push_back(fade);
        for (int i = 0; i < 48; ++i) bytes.push_back(uint8_t(first + i));
        return *this;
    }
    FileBytes& Raw(const std::vector<uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
};

}  // namespace zeridud::test

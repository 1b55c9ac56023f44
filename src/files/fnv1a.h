#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zeridud {

// 64-bit FNV-1a: tells whole bytes from changed ones and names things stably; no defence against
// forgery.
inline uint64_t Fnv1a(std::span<const uint8_t> bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (const uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

inline uint64_t Fnv1a(std::string_view text) {
    return Fnv1a(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace zeridud

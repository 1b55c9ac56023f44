#pragma once

#include <array>
#include <cstdint>

namespace zeridud {

// The 16 bytes at the head of every programming block by which the controller's firmware tells a
// block frame from any other DMX frame. They must match what that firmware expects; to program a
// controller whose firmware looks for other bytes, change them here and nowhere else.
inline constexpr std::array<uint8_t, 16> FrameSignature = {'O', 'R', 'X', '-', 'D', 'M', 'X', '-',
                                                           'U', 'P', 'L', 'O', 'A', 'D', '0', '1'};

}  // namespace zeridud

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zeridud {

using FrameSignatureBytes = std::array<uint8_t, 16>;

// The 16 bytes at the head of every programming block by which the controller's firmware tells a
// block frame from any other DMX frame. They are the firmware's to choose; these are the ones our
// controllers have shipped with. An installer whose firmware looks for others sets them in the
// settings file or on the command line.
inline constexpr FrameSignatureBytes DefaultFrameSignature = {'O', 'R', 'X', '-', 'D', 'M', 'X', '-',
                                                              'U', 'P', 'L', 'O', 'A', 'D', '0', '1'};

// 32 hex digits, either case, nothing else. False, with `error` saying why, for anything else.
bool ParseFrameSignature(std::string_view text, FrameSignatureBytes& signature, std::string& error);
// 32 lowercase hex digits.
std::string FrameSignatureHex(const FrameSignatureBytes& signature);

}  // namespace zeridud

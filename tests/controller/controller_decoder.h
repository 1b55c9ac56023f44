#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/show_model.h"

namespace zeridud::testing {

// What a controller takes out of a transfer: the 248 block frames and the closing frame, 512 bytes
// each, as they follow the preamble. Written from the frame and image layouts alone; it shares no code
// with the block builder, not even the CRC.
struct DecodedTransfer {
    uint8_t upgByte273 = 0;
    uint8_t upgByte274 = 0;
    uint8_t upgByte280 = 0;
    uint8_t upgByte281 = 0;
    uint8_t firmwareBlockCount = 0;
    std::vector<std::array<uint8_t, 384>> firmwareRecords;
    std::vector<uint8_t> imageArea;  // the pages in order; the trailer in the last 8 bytes
};

// Checks every rule a controller can check (signature, block numbers, fixed header bytes, both CRCs,
// the doubled half page, the trailer and the image checksum, the zero closing frame). On the first
// broken rule it returns false and says what is wrong in `error`.
bool DecodeTransfer(std::span<const uint8_t> frames, std::span<const uint8_t> signature, DecodedTransfer& out,
                    std::string& error);

// Checks that an image area holds the project: directory, zero byte, then one record per scene of
// slots 0..30 in order. Returns an empty string when it does, otherwise what differs.
std::string CompareImageWithProject(std::span<const uint8_t> imageArea, const Project& project);

// CRC-16/UMTS, written here on its own.
uint16_t ReferenceCrc(std::span<const uint8_t> bytes);

}  // namespace zeridud::testing

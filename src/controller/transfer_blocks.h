#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "controller/firmware_file.h"
#include "controller/show_image.h"

namespace zeridud {

inline constexpr size_t FramePayloadSize = 512;
inline constexpr size_t BlockDataOffset = 28;
inline constexpr size_t BlockDataSize = 384;

// Values of TransferState and SeenTransferState.
inline constexpr uint8_t TransferNeverStarted = 0;
inline constexpr uint8_t TransferFinished = 1;
inline constexpr uint8_t TransferRunning = 7;
inline constexpr uint8_t NoTransferSeen = 20;

// What the blocks of a transfer take from the firmware file and the compiled image; set by the rebuild.
struct TransferInputs {
    uint8_t upgByte273 = 0;
    uint8_t upgByte274 = 0;
    uint8_t upgByte280 = 0;
    uint8_t upgByte281 = 0;
    uint8_t firmwareBlockCount = 0;
    uint8_t imagePageCount = TransferBlockCount;
    uint16_t imageChecksum = 0;
};

// Builds the 248 programming blocks one at a time, as the output tick asks for them: the firmware
// records first, then the show-image pages, the last page ending with the image trailer, then the
// closing frame. Not thread-safe: the owner serialises it with the rebuild of its inputs. The two
// transfer states are atomics because Start and the window's showing write them as well.
class TransferBlocks {
public:
    TransferBlocks(const FirmwareBuffer& firmware, const ShowImage& image)
        : firmware_(firmware), image_(image) {}

    std::array<uint8_t, FramePayloadSize> FramePayload{};
    std::atomic<uint8_t> TransferState{TransferNeverStarted};
    std::atomic<uint8_t> SeenTransferState{NoTransferSeen};
    uint32_t BlockIndex = 0;
    uint8_t BlockNumber = 0;
    int FirmwarePos = 0;
    int ImagePos = 0;
    TransferInputs inputs;

    // Builds the next block, or the closing frame after block 247, into FramePayload. Returns the new
    // progress position, or -1 when the progress bar stays where it is. Allocates nothing.
    int NextBlock();
    // Ends the transfer as the call after block 247 does: a zero payload and TransferState 1.
    // Returns the progress position (0).
    int Finish();

private:
    void BuildBlock(uint32_t k);
    void FillFirmwareBlock();
    void FillImageBlock(bool lastBlock);
    void PutCrcs();

    const FirmwareBuffer& firmware_;
    const ShowImage& image_;
};

}  // namespace zeridud

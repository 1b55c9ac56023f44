#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "controller/firmware_file.h"
#include "controller/frame_signature.h"
#include "controller/show_image.h"

namespace zeridud {

inline constexpr size_t FramePayloadSize = 512;
inline constexpr size_t BlockDataOffset = 28;
inline constexpr size_t BlockDataSize = 384;

// What the blocks of a transfer take from the firmware file and the compiled image; set by the rebuild.
struct TransferInputs {
    uint8_t upgByte273 = 0;
    uint8_t upgByte274 = 0;
    uint8_t upgByte280 = 0;
    uint8_t upgByte281 = 0;
    uint8_t firmwareBlockCount = 0;
    uint8_t imagePageCount = TransferBlockCount;
    uint16_t imageChecksum = 0;
    FrameSignatureBytes signature = DefaultFrameSignature;
};

// The 248 programming blocks of one transfer, built one at a time as the writer asks for
// them: the firmware records first, then the show-image pages, the last page ending with the image
// trailer, then the closing frame. It keeps its own copy of the firmware and the image, taken before
// the transfer starts, so that nothing the window rebuilds meanwhile reaches a transfer under way.
// Not thread-safe: the writer owns it from the start of a transfer to its end.
class TransferBlocks {
public:
    FirmwareBuffer firmware;
    ShowImage image;
    TransferInputs inputs;
    std::array<uint8_t, FramePayloadSize> FramePayload{};

    // The next call builds block 0.
    void Restart();
    // Builds the next block into FramePayload; after block 247 the closing frame (all zeros), and
    // true then. Allocates nothing.
    bool NextBlock();
    // Blocks built so far, 0..248.
    uint32_t BlocksBuilt() const { return blockIndex_; }

private:
    void BuildBlock(uint32_t k);
    void FillFirmwareBlock();
    void FillImageBlock(bool lastBlock);
    void PutCrcs();

    uint32_t blockIndex_ = 0;  // the next block to build
    uint8_t blockNumber_ = 0;
    size_t firmwarePos_ = 0;
    size_t imagePos_ = 0;
};

}  // namespace zeridud

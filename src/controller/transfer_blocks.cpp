#include "controller/transfer_blocks.h"

#include <algorithm>

#include "controller/crc16.h"
#include "controller/frame_signature.h"

namespace zeridud {

namespace {

constexpr uint32_t LastBlock = TransferBlockCount - 1;
constexpr uint8_t LastBlockNumber = 255;
constexpr size_t TrailerOffset = BlockDataOffset + BlockDataSize - ImageTrailerSize;  // 404

void PutBE16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
}

}  // namespace

int TransferBlocks::NextBlock() {
    // Only Start sets 7: without it there is no transfer to build, whatever the seen state says.
    if (TransferState.load() != TransferRunning) {
        FramePayload.fill(0);
        return -1;
    }
    if (TransferState.load() != SeenTransferState.load()) {
        SeenTransferState = TransferState.load();
        FirmwarePos = static_cast<int>(FirmwareRecordsOffset);
        ImagePos = 0;
        BlockIndex = 0;
        BlockNumber = 0;
        BuildBlock(0);
        BlockIndex = 1;
        return 1;
    }
    if (BlockIndex >= static_cast<uint32_t>(TransferBlockCount)) return Finish();
    if (BlockIndex == LastBlock) {
        BlockNumber = LastBlockNumber;
        BuildBlock(LastBlock);
        BlockIndex = TransferBlockCount;
        return -1;  // the bar stays at 247 until the closing frame
    }
    BlockNumber = static_cast<uint8_t>(BlockNumber + 1);
    BuildBlock(BlockIndex);
    BlockIndex += 1;
    return static_cast<int>(BlockIndex);
}

int TransferBlocks::Finish() {
    BlockNumber = 0;
    FramePayload.fill(0);
    TransferState = TransferFinished;
    SeenTransferState = NoTransferSeen;
    return 0;
}

void TransferBlocks::BuildBlock(uint32_t k) {
    uint8_t* p = FramePayload.data();
    std::copy(FrameSignature.begin(), FrameSignature.end(), p);
    p[16] = BlockNumber;
    p[17] = inputs.upgByte273;
    p[18] = 1;
    p[19] = inputs.upgByte274;
    p[20] = k == LastBlock ? inputs.upgByte280 : inputs.firmwareBlockCount;
    p[21] = inputs.upgByte281;
    p[22] = 0;
    p[23] = 0;
    if (k < inputs.firmwareBlockCount)
        FillFirmwareBlock();
    else
        FillImageBlock(k == LastBlock);
}

void TransferBlocks::FillFirmwareBlock() {
    std::copy_n(firmware_.Data() + FirmwarePos, BlockDataSize, FramePayload.begin() + BlockDataOffset);
    FirmwarePos += static_cast<int>(FirmwareRecordStride);  // the record's two tail bytes are not sent
    PutCrcs();
}

void TransferBlocks::FillImageBlock(bool lastBlock) {
    // A page goes out behind a second copy of its first half.
    const uint8_t* page = image_.Data() + ImagePos;
    std::copy_n(page, ImagePageSize / 2, FramePayload.begin() + BlockDataOffset);
    std::copy_n(page, ImagePageSize, FramePayload.begin() + BlockDataOffset + ImagePageSize / 2);
    ImagePos += static_cast<int>(ImagePageSize);
    if (lastBlock) {
        const auto trailer = ImageTrailer(inputs.upgByte280, inputs.upgByte281, inputs.firmwareBlockCount,
                                          inputs.imageChecksum, inputs.imagePageCount);
        std::copy(trailer.begin(), trailer.end(), FramePayload.begin() + TrailerOffset);
    }
    PutCrcs();
}

void TransferBlocks::PutCrcs() {
    Crc16 crc = MakeUmtsCrc16();
    uint8_t* p = FramePayload.data();
    PutBE16(p + 24, crc.Compute(p + BlockDataOffset, static_cast<int>(BlockDataSize)));
    PutBE16(p + 26, crc.Compute(p + 16, 10));
}

}  // namespace zeridud

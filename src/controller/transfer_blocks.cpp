/*
 * Turns firmware records and show-image pages into 512-byte frame payloads, one per call. Restart
 * rewinds the counters; each NextBlock then writes header and data over the previous block in
 * FramePayload and finishes with the checksums. The read positions only move forward as blocks are
 * built, so going back to an earlier block takes a Restart.
 */
#include "controller/transfer_blocks.h"

#include <algorithm>

#include "controller/crc16.h"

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

void TransferBlocks::Restart() {
    blockIndex_ = 0;
    blockNumber_ = 0;
    firmwarePos_ = FirmwareRecordsOffset;
    imagePos_ = 0;
}

bool TransferBlocks::NextBlock() {
    // The index stays at 248 from here on, so further calls keep giving the zero frame until
    // Restart.
    if (blockIndex_ >= static_cast<uint32_t>(TransferBlockCount)) {
        FramePayload.fill(0);
        return true;
    }
    // Block numbers run 0..246; the last block is 255.
    blockNumber_ = blockIndex_ == LastBlock ? LastBlockNumber : static_cast<uint8_t>(blockIndex_);
    BuildBlock(blockIndex_);
    ++blockIndex_;
    return false;
}

void TransferBlocks::BuildBlock(uint32_t k) {
    uint8_t* p = FramePayload.data();
    std::copy(inputs.signature.begin(), inputs.signature.end(), p);
    p[16] = blockNumber_;
    p[17] = inputs.upgByte273;
    p[18] = 1;
    p[19] = inputs.upgByte274;
    p[20] = k == LastBlock ? inputs.upgByte280 : inputs.firmwareBlockCount;
    p[21] = inputs.upgByte281;
    p[22] = 0;
    p[23] = 0;
    // k only picks the source; the data comes from the running position. With 10 firmware blocks,
    // blocks 0..9 carry records and block 10 carries image page 0.
    if (k < inputs.firmwareBlockCount)
        FillFirmwareBlock();
    else
        FillImageBlock(k == LastBlock);
}

void TransferBlocks::FillFirmwareBlock() {
    std::copy_n(firmware.Data() + firmwarePos_, BlockDataSize, FramePayload.begin() + BlockDataOffset);
    firmwarePos_ += FirmwareRecordStride;  // the record's two tail bytes are not sent
    PutCrcs();
}

void TransferBlocks::FillImageBlock(bool lastBlock) {
    // A page goes out behind a second copy of its first half.
    const uint8_t* page = image.Data() + imagePos_;
    std::copy_n(page, ImagePageSize / 2, FramePayload.begin() + BlockDataOffset);
    std::copy_n(page, ImagePageSize, FramePayload.begin() + BlockDataOffset + ImagePageSize / 2);
    imagePos_ += ImagePageSize;
    if (lastBlock) {
        const auto trailer = ImageTrailer(inputs.upgByte280, inputs.upgByte281, inputs.firmwareBlockCount,
                                          inputs.imageChecksum, inputs.imagePageCount);
        // Replaces the end of the page copy, payload bytes 404..411, before PutCrcs so that the
        // data checksum covers it.
        std::copy(trailer.begin(), trailer.end(), FramePayload.begin() + TrailerOffset);
    }
    PutCrcs();
}

void TransferBlocks::PutCrcs() {
    Crc16 crc = MakeUmtsCrc16();
    uint8_t* p = FramePayload.data();
    PutBE16(p + 24, crc.Compute(p + BlockDataOffset, static_cast<int>(BlockDataSize)));
    // Covers bytes 16..25, which include the data checksum just stored at 24, so it must come
    // second.
    PutBE16(p + 26, crc.Compute(p + 16, 10));
}

}  // namespace zeridud

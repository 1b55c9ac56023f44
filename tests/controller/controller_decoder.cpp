/*
 * Decodes a complete transfer with its own CRC and layout arithmetic, then compares the image it
 * carried with a project. DecodeTransfer takes the header values from the first frame, holds the
 * later frames to them, and sorts the payload into firmware records and image pages. Only then can
 * it check the trailer, which lies at the end of the joined pages. CompareImageWithProject works
 * on that joined area.
 */
#include "controller/controller_decoder.h"

#include <algorithm>

namespace zeridud::testing {

namespace {

constexpr size_t FrameSize = 512;
constexpr int Blocks = 248;

// High byte first: 0x12, 0x34 reads as 0x1234.
uint16_t BE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Returns false so that a caller can report and leave in one statement. Block -1 marks a problem
// of the input as a whole.
bool Fail(std::string& error, int block, const std::string& what) {
    error = "block " + std::to_string(block) + ": " + what;
    return false;
}

}  // namespace

uint16_t ReferenceCrc(std::span<const uint8_t> bytes) {
    // Starting from 0 with no final XOR, a run of zero bytes gives 0. The single byte 0x01 gives
    // 0x8005: seven shifts bring its bit to the top and the eighth applies the polynomial.
    uint16_t crc = 0;
    for (uint8_t b : bytes) {
        crc ^= static_cast<uint16_t>(b << 8);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

bool DecodeTransfer(std::span<const uint8_t> frames, std::span<const uint8_t> signature, DecodedTransfer& out,
                    std::string& error) {
    // The vectors below are appended to, so a reused `out` has to be emptied first. After a
    // failure it holds whatever was decoded up to that point.
    out = DecodedTransfer{};
    if (frames.size() != FrameSize * (Blocks + 1))
        return Fail(error, -1, "stream of " + std::to_string(frames.size()) + " bytes");
    if (signature.size() != 16) return Fail(error, -1, "signature is not 16 bytes");

    const uint8_t* first = frames.data();
    out.upgByte273 = first[17];
    out.upgByte274 = first[19];
    out.upgByte281 = first[21];
    out.firmwareBlockCount = first[20];
    // This leaves at least one image page, so the trailer position computed later cannot fall
    // below zero.
    if (out.firmwareBlockCount >= Blocks) return Fail(error, 0, "firmware block count >= 248");
    const int pages = Blocks - out.firmwareBlockCount;

    for (int k = 0; k < Blocks; ++k) {
        const uint8_t* f = frames.data() + FrameSize * static_cast<size_t>(k);
        if (!std::equal(signature.begin(), signature.end(), f)) return Fail(error, k, "signature");
        // Blocks 0 to 246 carry their own index, but the last one, 247, carries 255.
        if (f[16] != (k == Blocks - 1 ? 255 : k))
            return Fail(error, k, "block number " + std::to_string(f[16]));
        if (f[17] != out.upgByte273 || f[18] != 1 || f[19] != out.upgByte274 || f[21] != out.upgByte281 ||
            f[22] != 0 || f[23] != 0)
            return Fail(error, k, "fixed header bytes");
        // The last block is exempt because its byte 20 holds a different value, picked up below as
        // `upgByte280` and matched against the trailer.
        if (k < Blocks - 1 && f[20] != out.firmwareBlockCount) return Fail(error, k, "byte 20");
        if (!std::all_of(f + 412, f + FrameSize, [](uint8_t b) { return b == 0; }))
            return Fail(error, k, "bytes 412..511 not zero");
        if (ReferenceCrc({f + 28, 384}) != BE16(f + 24)) return Fail(error, k, "data CRC");
        // Covers bytes 16 to 25, so the data CRC is itself protected, while the signature is not
        // part of it.
        if (ReferenceCrc({f + 16, 10}) != BE16(f + 26)) return Fail(error, k, "header CRC");

        const uint8_t* data = f + 28;
        if (k < out.firmwareBlockCount) {
            std::array<uint8_t, 384> record;
            std::copy(data, data + 384, record.begin());
            out.firmwareRecords.push_back(record);
            continue;
        }
        // An image block holds a 256-byte page preceded by a copy of its first half: 128 + 256 =
        // 384. Only the page itself is kept.
        if (!std::equal(data, data + 128, data + 128)) return Fail(error, k, "doubled half page differs");
        out.imageArea.insert(out.imageArea.end(), data + 128, data + 384);
        if (k == Blocks - 1) out.upgByte280 = f[20];
    }

    const uint8_t* closing = frames.data() + FrameSize * Blocks;
    if (!std::all_of(closing, closing + FrameSize, [](uint8_t b) { return b == 0; }))
        return Fail(error, Blocks, "closing frame not zero");

    // With 240 firmware blocks there are 8 pages, so the area is 2048 bytes and the trailer starts
    // at 2040.
    const size_t area = static_cast<size_t>(pages) * 256;
    if (out.imageArea.size() != area) return Fail(error, Blocks - 1, "image size");
    const uint8_t* trailer = out.imageArea.data() + area - 8;
    if (trailer[0] != out.upgByte280 || trailer[1] != out.upgByte281 ||
        trailer[2] != out.firmwareBlockCount || trailer[3] != 0 || trailer[6] != pages || trailer[7] != 0)
        return Fail(error, Blocks - 1, "trailer");
    if (ReferenceCrc({out.imageArea.data(), area - 8}) != BE16(trailer + 4))
        return Fail(error, Blocks - 1, "image checksum");
    return true;
}

std::string CompareImageWithProject(std::span<const uint8_t> imageArea, const Project& project) {
    // 32 directory bytes plus the 8-byte trailer; a shorter area would also make the unsigned
    // subtraction below wrap.
    if (imageArea.size() < 40) return "image area shorter than the directory and the trailer";
    size_t pos = 32;
    for (size_t slot = 0; slot < 31; ++slot) {
        const auto& scenes = project.programs[slot].scenes;
        if (imageArea[slot] != scenes.size()) return "directory byte of slot " + std::to_string(slot);
        // A record is 4 leading bytes followed by the channel values, 52 in all. `pos` runs on
        // across slots, so an empty slot takes no space.
        for (size_t s = 0; s < scenes.size(); ++s, pos += 52) {
            const std::string where = "slot " + std::to_string(slot) + " scene " + std::to_string(s);
            if (pos + 52 > imageArea.size() - 8) return where + " does not fit in front of the trailer";
            const uint8_t* r = imageArea.data() + pos;
            const Scene& scene = scenes[s];
            if (r[0] != 0 || r[1] != scene.fade) return where + ": record bytes 0..1";
            // The product is cut to 16 bits before comparing; a time of 200 is stored as 1000, or
            // 0x03E8.
            if (BE16(r + 2) != static_cast<uint16_t>(scene.time * 5)) return where + ": duration";
            if (!std::equal(scene.channels.begin(), scene.channels.end(), r + 4)) return where + ": channels";
        }
    }
    if (imageArea[31] != 0) return "directory byte 31";
    return {};
}

}  // namespace zeridud::testing

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

inline constexpr size_t ShowImageStoreSize = 102400;
inline constexpr size_t ImagePageSize = 256;
inline constexpr size_t ProgramDirectorySize = 32;  // 31 scene counts and a zero
inline constexpr size_t SceneRecordSize = 52;
inline constexpr size_t ImageTrailerSize = 8;
// Scene records may reach up to here: 32 + 786 * 52. Fixed, whatever the firmware file says.
inline constexpr size_t ShowImageCapacityEnd =
    ProgramDirectorySize + ControllerSceneCapacity * SceneRecordSize;
inline constexpr int TestProgramSlot = 30;

// Puts the four-scene test program (red, green, blue, dark; 1 s each, no fade) into slot 30.
void BuildTestProgram(Project& project);

// The controller's show image: a directory of the 31 slots and one 52-byte record per scene, kept in
// a store that is never cleared. Bytes after the last record keep what an earlier, longer compilation
// wrote; they are sent and checksummed like the rest.
class ShowImage {
public:
    ShowImage() : store_(ShowImageStoreSize, 0) {}

    // Writes the directory and the scene records. Returns the total number of scenes, or 0 when they
    // pass the controller's capacity (the records written so far stay in the store). A slot of more
    // than 255 scenes gets its count mod 256 in the directory; such a project must not be sent.
    int CompileShowImage(const Project& project);
    // Where the last compilation stopped writing; past ShowImageCapacityEnd after an overflow.
    size_t CompiledEnd() const { return compiledEnd_; }

    // CRC-16/UMTS over the image area of `imagePageCount` pages minus its last 8 bytes (the trailer).
    void ComputeImageChecksum(int imagePageCount);
    uint16_t ImageChecksum() const { return imageChecksum_; }

    uint8_t operator[](size_t offset) const { return store_[offset]; }
    const uint8_t* Data() const { return store_.data(); }

private:
    std::vector<uint8_t> store_;
    size_t compiledEnd_ = 0;
    uint16_t imageChecksum_ = 0;
};

// The 8 bytes that end the image area (and block 247).
std::array<uint8_t, ImageTrailerSize> ImageTrailer(uint8_t upgByte280, uint8_t upgByte281,
                                                   uint8_t firmwareBlockCount, uint16_t imageChecksum,
                                                   uint8_t imagePageCount);

// Scene records that fit in front of the trailer of an image area of `imagePageCount` pages.
int SceneRecordsThatFit(int imagePageCount);

}  // namespace zeridud

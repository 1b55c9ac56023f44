/*
 * Lays a project out as the byte image the controller receives: scene counts first, then the scene
 * records in slot order without gaps. BuildTestProgram must run before CompileShowImage for the
 * test scenes to be included, and ComputeImageChecksum after it, since it reads the store as it
 * then stands. The trailer is built separately and never written into the store, so the checksum
 * does not cover it.
 */
#include "controller/show_image.h"

#include <algorithm>

#include "controller/crc16.h"

namespace zeridud {

void BuildTestProgram(Project& project) {
    std::vector<Scene> scenes(4);
    for (size_t s = 0; s < scenes.size(); ++s) {
        scenes[s].time = DefaultSceneTime;
        scenes[s].fade = 0;
        // Scenes 1 to 3 light the first, second and third channel of every triplet; scene 4 is dark.
        if (s < 3)
            for (size_t c = s; c < ChannelCount; c += 3) scenes[s].channels[c] = 255;
    }
    project.programs[TestProgramSlot].scenes = std::move(scenes);
}

int ShowImage::CompileShowImage(const Project& project) {
    int total = 0;
    for (size_t i = 0; i < project.programs.size(); ++i) {
        const size_t count = project.programs[i].scenes.size();
        store_[i] = static_cast<uint8_t>(count);
        total += static_cast<int>(count);
    }
    store_[ProgramDirectorySize - 1] = 0;

    size_t pos = ProgramDirectorySize;
    for (const auto& program : project.programs) {
        for (const auto& scene : program.scenes) {
            // The check follows the write, so the record that overflows lands in the store too.
            const uint32_t duration = scene.time * 5;  // 10 ms units, sent mod 65536
            store_[pos] = 0;
            store_[pos + 1] = scene.fade;
            // High byte first: a time of 200 gives 1000 = 0x03E8, stored as 03 E8.
            store_[pos + 2] = static_cast<uint8_t>(duration >> 8);
            store_[pos + 3] = static_cast<uint8_t>(duration);
            std::ranges::copy(scene.channels, store_.begin() + static_cast<std::ptrdiff_t>(pos + 4));
            pos += SceneRecordSize;
            // Exactly 786 records end at 40904 and pass; the 787th ends at 40956, still inside the
            // store, and stops the compilation.
            if (pos > ShowImageCapacityEnd) {
                compiledEnd_ = pos;
                return 0;
            }
        }
    }
    compiledEnd_ = pos;
    return total;
}

void ShowImage::ComputeImageChecksum(int imagePageCount) {
    // One page covers 256 - 8 = 248 bytes. Zero pages give -8, which the clamp below turns into an
    // empty range.
    const int covered = imagePageCount * static_cast<int>(ImagePageSize) - static_cast<int>(ImageTrailerSize);
    Crc16 crc = MakeUmtsCrc16();
    imageChecksum_ = crc.Compute(store_.data(), std::clamp(covered, 0, static_cast<int>(store_.size())));
}

std::array<uint8_t, ImageTrailerSize> ImageTrailer(uint8_t upgByte280, uint8_t upgByte281,
                                                   uint8_t firmwareBlockCount, uint16_t imageChecksum,
                                                   uint8_t imagePageCount) {
    // The checksum goes out high byte first, like the scene durations.
    return {upgByte280,
            upgByte281,
            firmwareBlockCount,
            0,
            static_cast<uint8_t>(imageChecksum >> 8),
            static_cast<uint8_t>(imageChecksum),
            imagePageCount,
            0};
}

int SceneRecordsThatFit(int imagePageCount) {
    const int room = imagePageCount * static_cast<int>(ImagePageSize) - static_cast<int>(ImageTrailerSize) -
                     static_cast<int>(ProgramDirectorySize);
    // Whole records only: 10 pages leave 2560 - 8 - 32 = 2520 bytes, enough for 48. Zero pages
    // leave a negative room, hence the test.
    return room < 0 ? 0 : room / static_cast<int>(SceneRecordSize);
}

}  // namespace zeridud

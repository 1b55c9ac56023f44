/*
 * Builds repeatable inputs for the controller tests: firmware files, projects and the expected
 * test program. Files and projects draw from a generator seeded by the caller, so equal arguments
 * give equal bytes and a test can rebuild what it wrote before.
 */
#include "controller/programming_fixtures.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace zeridud::testing {

std::vector<uint8_t> MakeFirmwareFile(uint8_t blockCount, uint32_t seed, size_t size) {
    if (size == 0) size = 514 + 386 * static_cast<size_t>(blockCount);
    // At least 283 bytes are allocated so that the header writes up to offset 282 stay in range;
    // the final resize may cut them off again, and a size of 282 loses the block count.
    std::vector<uint8_t> file(std::max<size_t>(size, 283));
    std::mt19937 rng(seed);
    for (auto& b : file) b = static_cast<uint8_t>(1 + rng() % 255);
    file[273] = static_cast<uint8_t>(0x30 + seed % 16);
    file[274] = static_cast<uint8_t>(0x50 + seed % 16);
    file[280] = static_cast<uint8_t>(0xA0 + seed % 16);
    file[281] = static_cast<uint8_t>(0xC0 + seed % 16);
    file[282] = blockCount;
    file.resize(size);
    return file;
}

Project MakeProject(int userScenes, uint32_t seed) {
    static const uint32_t times[] = {1, 20, 13100, 13107, 13108, 600};
    static const uint8_t fades[] = {0, 255, 1};
    Project project;
    std::mt19937 rng(seed);
    for (int n = 0; n < userScenes; ++n) {
        Scene scene;
        scene.time = n % 7 == 6 ? 1 + rng() % 13100 : times[n % 6];
        scene.fade = fades[n % 3];
        for (auto& c : scene.channels) c = static_cast<uint8_t>(rng());
        // Scenes 0 to 254 fill slot 0, and scene 255 opens slot 1.
        project.programs[static_cast<size_t>(n / 255)].scenes.push_back(scene);
    }
    return project;
}

std::vector<Scene> ExpectedTestProgram() {
    std::vector<Scene> scenes(4);
    for (int s = 0; s < 4; ++s) {
        scenes[s].time = 20;
        // Scene 3 matches no c and stays dark.
        for (int triplet = 0; triplet < 16; ++triplet)
            for (int c = 0; c < 3; ++c) scenes[s].channels[triplet * 3 + c] = (s == c) ? 255 : 0;
    }
    return scenes;
}

}  // namespace zeridud::testing

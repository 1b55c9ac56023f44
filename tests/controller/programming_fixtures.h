#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/show_model.h"
#include "temp_dir.h"

namespace zeridud::testing {

// A firmware file: distinct header bytes, `blockCount` at offset 282 and records whose data and tail
// bytes all differ from zero, so a skipped or misplaced byte shows. `size` 0 means header plus records.
std::vector<uint8_t> MakeFirmwareFile(uint8_t blockCount, uint32_t seed, size_t size = 0);

// A project with `userScenes` scenes spread over slots 0..29 (at most 255 per slot), with varied
// channels, times (edge values included) and fade bytes 0, 255 and 1. Slot 30 stays empty.
Project MakeProject(int userScenes, uint32_t seed);

// The four-scene test program, written out here from its description: red, green and blue on every
// channel triplet, then dark; 1 s each, no fade.
std::vector<Scene> ExpectedTestProgram();

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

}  // namespace zeridud::testing

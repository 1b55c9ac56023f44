// Time of one NextBlock (what the output tick spends per programming frame), of the window's rebuild,
// and of the copy a transfer takes of its inputs at Start.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "controller/programming_session.h"
#include "controller/transfer_blocks.h"
#include "platform/scripted_prompts.h"

using namespace zeridud;
using Clock = std::chrono::steady_clock;

// Writes a made-up firmware file, gives it with a four-program project to a ProgrammingSession,
// and times three stages: Prepare, LoadTransfer and the NextBlock calls. One TransferBlocks object
// is reused, loaded anew before each run through its blocks. Load and build times are summed
// apart, and each NextBlock call also leaves a sample of its own for the percentiles.
int main() {
    const auto firmware = std::filesystem::temp_directory_path() / "zeridud-bench-firmware.upg";
    {
        std::vector<char> bytes(514 + 386 * 88, 0x5A);
        // The same 88 sets the file's length, 514 + 386 * 88 = 34,482 bytes, so the two must
        // change together.
        bytes[282] = 88;
        std::ofstream(firmware, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Project project;
    // Dividing by 255 spreads the scenes over four programs as 255, 255, 255 and 17.
    for (int i = 0; i < 782; ++i)
        project.programs[static_cast<size_t>(i / 255)].scenes.push_back(Scene{20, 0, {}});

    ScriptedPrompts prompts;
    ProgrammingSession session(prompts, firmware.string());
    constexpr int showings = 50;
    auto t0 = Clock::now();
    for (int i = 0; i < showings; ++i) session.Prepare(project);
    const double showUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / showings;

    constexpr int transfers = 200;
    auto blocks = std::make_unique<TransferBlocks>();
    std::vector<double> samples;
    // Room for all samples up front, so that no push_back reallocates inside the timed loop.
    samples.reserve(transfers * (TransferBlockCount + 1));
    double loadUs = 0;
    double buildUs = 0;
    for (int t = 0; t < transfers; ++t) {
        t0 = Clock::now();
        session.LoadTransfer(*blocks);
        loadUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        t0 = Clock::now();
        // Runs one call past the block count; the reserve above and the divisor below use the same
        // + 1.
        for (int b = 0; b <= TransferBlockCount; ++b) {
            const auto b0 = Clock::now();
            blocks->NextBlock();
            samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - b0).count());
        }
        buildUs += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    // This mean also carries the clock reads and the storing of samples, which lie inside the
    // outer timing; the median and percentiles come from the samples, which leave out the storing.
    const double blockUs = buildUs / (transfers * (TransferBlockCount + 1));
    std::filesystem::remove(firmware);

    std::printf("FormShow (786 scenes, 88 firmware blocks, file read included): %.1f us\n", showUs);
    std::printf("Start's copy of the transfer's inputs: %.1f us\n", loadUs / transfers);
    // The median, p99 and maximum are picked by position, so the samples must be in order first.
    std::sort(samples.begin(), samples.end());
    std::printf("NextBlock over %d transfers: %.2f us mean, %.2f us median, %.2f us p99, %.1f us max\n",
                transfers, blockUs, samples[samples.size() / 2], samples[samples.size() * 99 / 100],
                samples.back());
    return 0;
}

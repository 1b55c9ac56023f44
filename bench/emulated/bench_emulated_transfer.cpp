// Transfer timing on an emulated FT232R whose 128-byte FIFO drains at line speed: block spacing and
// the length of a whole transfer, for the converter device as the editor drives it and for
// zeridud-cli program. Prints numbers; run it by hand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "controller/programming_fixtures.h"
#include "dmx/dmx_output.h"
#include "dmx/fake_chip.h"
#include "files/project_file.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"
#include "usb_emulation/emulated_ft232r.h"

using namespace zeridud;

namespace {

void Report(const char* name, const test::EmulatedFt232r& chip, uint64_t missed);

void Measure(const char* name, std::unique_ptr<DmxDevice> device) {
    test::EmulatedFt232r chip;
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(std::move(device), edit, prompts);
    test::FakeSource source;
    output.StartTimer();
    output.BeginPreview();
    if (!output.OpenAndConfigure()) {
        std::printf("%s: the emulated converter did not open\n", name);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    output.Writer().StartProgramming(source);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (output.Writer().Snapshot().mode == OutputMode::Programming &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const uint64_t missed = output.Writer().LateBreaks();
    output.Close();
    Report(name, chip, missed);
}

// zeridud-cli program in a process of its own, on a generated project and firmware file.
void MeasureCli() {
    test::EmulatedFt232r chip;
    testing::TempDir dir;
    testing::WriteBytes(dir / "show.prj", EncodeProject(testing::MakeProject(37, 5)));
    testing::WriteBytes(dir / "fw.upg", testing::MakeFirmwareFile(88, 9));
    const std::string command = std::string(ZERIDUD_CLI) + " program " + (dir / "show.prj").string() +
                                " --firmware " + (dir / "fw.upg").string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::printf("zeridud-cli program failed\n");
        return;
    }
    Report("zeridud-cli program", chip, 0);
}

void Report(const char* name, const test::EmulatedFt232r& chip, uint64_t missed) {
    // Break before the first preamble frame (tick 1) to the first break of preview after the closing
    // frame (tick 2,340): 2,339 ticks, 11.695 s.
    const auto events = chip.Events();
    std::vector<double> blockStarts;
    double lastBreak = 0, transferStart = -1, transferEnd = -1;
    bool closed = false;
    int blocks = 0;
    for (const auto& e : events) {
        if (e.kind != test::UsbEvent::Bulk) continue;
        if (e.bytes.size() == 1) {
            if (closed && transferEnd < 0) transferEnd = e.seconds;
            lastBreak = e.seconds;
        } else if (e.bytes.size() == 513) {
            if (e.bytes[0] == 0x55 && transferStart < 0) transferStart = lastBreak;
            if (e.bytes[0] == 0x00 && transferStart >= 0) {
                blockStarts.push_back(e.seconds);
                if (++blocks == 249) closed = true;
            }
        }
    }
    std::vector<double> gaps;
    for (size_t i = 1; i < blockStarts.size(); ++i)
        gaps.push_back(1000 * (blockStarts[i] - blockStarts[i - 1]));
    std::sort(gaps.begin(), gaps.end());
    double median = gaps.empty() ? 0 : gaps[gaps.size() / 2];
    double transfer = transferEnd - transferStart;
    std::printf(
        "%-34s block frames %3zu  spacing median %5.1f ms (min %5.1f, max %5.1f)  transfer %6.3f s "
        "(%+5.2f%% of 11.695 s)  missed ticks %4llu  line changes while busy %d\n",
        name, blockStarts.size(), median, gaps.empty() ? 0 : gaps.front(), gaps.empty() ? 0 : gaps.back(),
        transfer, 100 * (transfer - 11.695) / 11.695, static_cast<unsigned long long>(missed),
        chip.LineChangesWhileBusy());
}

}  // namespace

int main(int argc, char** argv) {
    test::EnterMockEnvironment(argc, argv);
    Measure("converter device", MakeConverterDevice(""));
    MeasureCli();
    return 0;
}

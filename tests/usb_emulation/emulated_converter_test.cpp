#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cli/cli_command.h"
#include "cli/program_here.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "dmx/dmx_output.h"
#include "files/project_file.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"
#include "usb_emulation/emulated_ft232r.h"
#include "wire_trace.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using test::EmulatedFt232r;
using test::UsbEvent;

constexpr uint16_t LineFormat8N2 = 0x1008;
constexpr uint16_t RtsLow = 0x0200;
constexpr uint16_t DtrLow = 0x0100;

// What a receiver on the DMX line makes of the chip's USB traffic, and the first rule it breaks:
// every write is 8N2; a break is one zero byte at divisor 140; a frame is 49 or 513 bytes at divisor
// 12, after a break and after RTS then DTR were cleared since the last write. SET_BAUDRATE carries
// the FT232R's wIndex 0 (no fraction bits).
struct DecodedLine {
    std::vector<std::vector<uint8_t>> frames;
    std::vector<double> frameStarts;  // first byte on the wire
    std::string error;
};

DecodedLine DecodeLine(const std::vector<UsbEvent>& events) {
    DecodedLine line;
    auto fail = [&line](size_t i, const std::string& what) {
        if (line.error.empty()) line.error = "event " + std::to_string(i) + ": " + what;
    };
    std::vector<uint16_t> modemSinceWrite;
    bool anyWrite = false, afterBreak = false;
    for (size_t i = 0; i < events.size() && line.error.empty(); ++i) {
        const UsbEvent& e = events[i];
        if (e.failed || e.cut) break;
        if (e.kind == UsbEvent::Control) {
            if (e.request == EmulatedFt232r::RequestSetData) modemSinceWrite.clear();  // end of the set-up
            if (e.request == EmulatedFt232r::RequestModemCtrl) modemSinceWrite.push_back(e.value);
            if (e.request == EmulatedFt232r::RequestSetBaudRate && e.index != 0) fail(i, "baud wIndex not 0");
            continue;
        }
        if (e.lineProps != LineFormat8N2) fail(i, "line format " + std::to_string(e.lineProps));
        if (e.bytes.size() == 1 && e.bytes[0] == 0 && e.baudValue == 140) {
            afterBreak = true;
        } else {
            if (e.baudValue != 12) fail(i, "frame at divisor " + std::to_string(e.baudValue));
            if (e.bytes.size() != 49 && e.bytes.size() != 513)
                fail(i, "frame of " + std::to_string(e.bytes.size()));
            if (anyWrite && !afterBreak) fail(i, "frame without a break");
            if (modemSinceWrite != std::vector<uint16_t>{RtsLow, DtrLow})
                fail(i, "modem lines not RTS then DTR");
            line.frames.push_back(e.bytes);
            line.frameStarts.push_back(e.lineStart);
            afterBreak = false;
        }
        anyWrite = true;
        modemSinceWrite.clear();
    }
    return line;
}

// Vendor requests as "request value index", from the last reset on.
std::vector<std::string> ConfigurationRequests(const std::vector<UsbEvent>& events) {
    std::vector<std::string> requests;
    for (const UsbEvent& e : events) {
        if (e.kind == UsbEvent::Bulk) break;
        if (e.kind != UsbEvent::Control || e.requestType != 0x40) continue;
        if (e.request == EmulatedFt232r::RequestReset) requests.clear();
        if (!requests.empty() && requests.back()[0] == '4') break;  // SET_DATA ends the set-up
        char text[32];
        std::snprintf(text, sizeof(text), "%u %04x %04x", e.request, e.value, e.index);
        requests.push_back(text);
    }
    return requests;
}

int RunCli(const std::string& args, const TempDir& dir) {
    return test::RunCliCommand(ZERIDUD_CLI, args, dir);
}
using test::Text;

// The editor's output: the real driver opens the emulated chip, configures it and streams the live
// frame; a receiver decodes only what crossed USB.
TEST(EmulatedConverter, ConfigurationAndPreviewOnTheWire) {
    EmulatedFt232r chip;
    EditState edit;
    {
        auto lock = edit.Lock();
        for (int c = 0; c < ChannelCount; ++c)
            lock.WorkingScene().channels[static_cast<size_t>(c)] = uint8_t(c * 5 + 1);
    }
    ScriptedPrompts prompts;
    DmxOutput output(MakeConverterDevice(""), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure()) << output.Device().LastError() << chip.UnknownRequests();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    output.Close();
    const auto events = chip.Events();

    // libftdi's reset and its 9600 bit/s, then the link's own set-up: RTS and DTR low, 250,000 bit/s
    // (divisor 12, wIndex 0 on the R chip), 8 data bits, 2 stop bits, no parity.
    const std::vector<std::string> setup = {"0 0000 0001", "3 4138 0000", "1 0200 0001",
                                            "1 0100 0001", "3 000c 0000", "4 1008 0001"};
    EXPECT_EQ(ConfigurationRequests(events), setup);

    const DecodedLine line = DecodeLine(events);
    EXPECT_EQ(line.error, "");
    std::vector<uint8_t> expected{0};
    const auto channels = edit.LiveFrame();
    expected.insert(expected.end(), channels.begin(), channels.end());
    ASSERT_GE(line.frames.size(), 5u);
    for (const auto& frame : line.frames) EXPECT_EQ(frame, expected);
    EXPECT_EQ(chip.LineChangesWhileBusy(), 0);
    EXPECT_FALSE(output.Device().Lost());
    EXPECT_FALSE(output.Device().Lost());
    EXPECT_EQ(chip.UnknownRequests(), "");
}

// A whole transfer against the chip's FIFO: 513-byte frames take 15 ms to be accepted, yet the tick
// keeps its time (a tick that waited for them would skip about three ticks per block), no rate change
// lands while a frame is still leaving the chip, and the transfer is done only once the chip took the
// closing frame.
TEST(EmulatedConverter, TransferKeepsTheTickOnTimeAgainstTheFifo) {
    EmulatedFt232r chip;
    TempDir dir;
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    ScriptedPrompts prompts;
    ProgrammingSession session(prompts, (dir / "fw.upg").string());
    EditState edit;
    Project project = MakeProject(37, 5);
    const auto shown = session.Prepare(project);
    ASSERT_TRUE(shown.startEnabled);
    DmxOutput output(MakeConverterDevice(""), edit, prompts);
    Transfer transfer(session, output);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure()) << output.Device().LastError();
    ASSERT_TRUE(transfer.Start(shown.sceneCount));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!transfer.Poll().Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(transfer.Progress().stage, TransferStage::Done) << transfer.OutcomeMessage();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    output.Close();

    const DecodedLine line = DecodeLine(chip.Events());
    ASSERT_EQ(line.error, "");
    size_t blockFrames = 0;
    for (const auto& frame : line.frames)
        if (frame.size() == 513 && frame[0] == 0) ++blockFrames;
    EXPECT_EQ(blockFrames, 249u);
    EXPECT_EQ(chip.LineChangesWhileBusy(), 0);
    // Generous: a few late ticks on a busy machine are fine, a tick that waits for USB is not.
    EXPECT_LT(output.Writer().LateBreaks(), 200u);
}

// zeridud-cli program on the real driver, decoded from the USB traffic alone: the same 249 payloads
// as `zeridud-cli blocks`, after 11 preamble frames, and preview again afterwards. The command runs
// here on manual ticks; the tests below run the tool in a process of its own.
TEST(EmulatedConverter, CliTransferDecodedFromUsbTraffic) {
    EmulatedFt232r chip;
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string files = (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string();
    ASSERT_EQ(RunCli("blocks " + files + " --out " + (dir / "blocks.bin").string(), dir), 0)
        << Text(dir / "err.txt");
    const auto blocks = ReadBytes(dir / "blocks.bin");

    ASSERT_EQ(test::RunProgramHere(files, dir, ConverterDevice::LineTiming::Real), 0)
        << Text(dir / "err.txt") << chip.UnknownRequests();
    const auto events = chip.Events();
    const DecodedLine line = DecodeLine(events);
    ASSERT_EQ(line.error, "");
    std::string order = DescribeFrames(line.frames, blocks);
    if (order.rfind("V ", 0) == 0) order.erase(0, 2);
    EXPECT_EQ(order, "P11 B0-247 C V");
    EXPECT_EQ(chip.LineChangesWhileBusy(), 0);
}

// What a `zeridud-cli program` run left on the USB wire against what it said: either exit 0 with the
// whole transfer decoded from the wire (11 preamble frames, the 248 blocks of `zeridud-cli blocks`,
// every one after its break, the closing frame), or exit 1 saying how many blocks went out, which is
// how many whole blocks the wire carries. Never "programmed" with a block missing.
struct ProgramRun {
    int status = -1;
    std::string err;
    std::string out;
    std::string order;  // the frames on the wire, as DescribeFrames names them
    int blocksOnWire = 0;
};

enum class Pacing : uint8_t { RealTimerProcess, ManualTicksHere };

ProgramRun RunProgram(EmulatedFt232r& chip, const TempDir& dir, Pacing pacing = Pacing::RealTimerProcess) {
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string files = (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string();
    ProgramRun run;
    EXPECT_EQ(RunCli("blocks " + files + " --out " + (dir / "blocks.bin").string(), dir), 0);
    const auto blocks = ReadBytes(dir / "blocks.bin");
    run.status = pacing == Pacing::ManualTicksHere
                     ? test::RunProgramHere(files, dir, ConverterDevice::LineTiming::Real)
                     : RunCli("program " + files, dir);
    run.err = Text(dir / "err.txt");
    run.out = Text(dir / "out.txt");
    const DecodedLine line = DecodeLine(chip.Events());
    EXPECT_EQ(line.error, "");
    run.order = DescribeFrames(line.frames, blocks);
    if (run.order.rfind("V ", 0) == 0) run.order.erase(0, 2);
    for (const auto& frame : line.frames) {
        if (frame.size() != 513 || frame[0] != 0) continue;
        for (size_t b = 0; b < 248; ++b)
            if (std::equal(frame.begin() + 1, frame.end(),
                           blocks.begin() + static_cast<std::ptrdiff_t>(b * 512)))
                ++run.blocksOnWire;
    }
    return run;
}

void ExpectTruthful(const ProgramRun& run) {
    if (run.status == 0) {
        EXPECT_EQ(run.order, "P11 B0-247 C V");
        EXPECT_EQ(run.out.rfind("programmed 41 scenes", 0), 0u) << run.out;
        return;
    }
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(std::to_string(run.blocksOnWire) +
                           " of 248 blocks sent; the controller is not programmed"),
              std::string::npos)
        << run.err << " (" << run.blocksOnWire << " blocks on the wire: " << run.order << ")";
}

// A USB write held for 0.7 s in the middle of the blocks (a busy hub): the driver gives up on it after
// its 100 ms time-out, or the transfer waits for it; either way the tool says what the wire carries.
TEST(EmulatedConverter, AWriteHeldMidTransferIsToldTruthfully) {
    EmulatedFt232r chip;
    int frames = 0;
    chip.HoldWrite(
        [&frames](const std::vector<uint8_t>& bytes) { return bytes.size() == 513 && ++frames == 100; }, 0.7);
    TempDir dir;
    ExpectTruthful(RunProgram(chip, dir));
}

// The converter's submission stalled long enough for the transfer to count as stalled (a hub being
// reset), or a signal, at several blocks: the block already handed to the converter reaches the wire
// after the end was seen, and the count printed is what the wire carries once the converter has let
// go of it.
struct EndCase {
    const char* label;
    int atFrame;        // among the 513-byte frames, the 11 of the preamble included
    double stalledFor;  // seconds the converter takes nothing; 0: a SIGTERM instead
};

class TransferEndTest : public ::testing::TestWithParam<EndCase> {};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.label; }

TEST_P(TransferEndTest, TheCountIsTheWholeBlocksOnTheWire) {
    const auto& c = GetParam();
    EmulatedFt232r chip;
    int frames = 0;
    const auto atFrame = [&](const std::vector<uint8_t>& bytes) {
        return bytes.size() == 513 && ++frames == c.atFrame;
    };
    if (c.stalledFor > 0) {
        chip.StallWrite(atFrame, c.stalledFor);
    } else {
        // Never matched: it only counts, and strikes in the middle of the blocks.
        chip.FailWrite([&](const std::vector<uint8_t>& bytes) {
            if (atFrame(bytes)) ::raise(SIGTERM);
            return false;
        });
    }
    TempDir dir;
    const ProgramRun run =
        RunProgram(chip, dir, c.stalledFor > 0 ? Pacing::RealTimerProcess : Pacing::ManualTicksHere);
    EXPECT_GT(run.blocksOnWire, 0);
    if (c.stalledFor == 0) {
        EXPECT_EQ(run.status, 128 + SIGTERM);
        EXPECT_NE(run.err.find("zeridud-cli program: stopped by SIGTERM"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::to_string(run.blocksOnWire) +
                               " of 248 blocks sent; the controller is not programmed"),
                  std::string::npos)
            << run.err << " (" << run.blocksOnWire << " blocks on the wire: " << run.order << ")";
    } else {
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("stopped taking data"), std::string::npos) << run.err;
        ExpectTruthful(run);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferEndTest,
                         ::testing::Values(EndCase{"stalled_at_block_40", 51, 2.5},
                                           EndCase{"stalled_at_block_150", 161, 2.5},
                                           EndCase{"signal_at_block_20", 31, 0},
                                           EndCase{"signal_at_block_120", 131, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The chip refuses the closing frame: every block went out, but the transfer is not complete.
TEST(EmulatedConverter, AFailedClosingFrameIsNotProgrammed) {
    EmulatedFt232r chip;
    chip.FailWrite([](const std::vector<uint8_t>& bytes) {
        return bytes.size() == 513 &&
               std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
    });
    TempDir dir;
    const ProgramRun run = RunProgram(chip, dir, Pacing::ManualTicksHere);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.blocksOnWire, 248);
    ExpectTruthful(run);
}

// The converter is pulled out as it takes the closing frame, the end of which is still in its FIFO:
// the write succeeded, but the frame never reached the line whole, so the controller is not
// programmed.
TEST(EmulatedConverter, AClosingFrameCutOffInTheChipIsNotProgrammed) {
    EmulatedFt232r chip;
    chip.VanishAfterWrite([](const std::vector<uint8_t>& bytes) {
        return bytes.size() == 513 &&
               std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
    });
    TempDir dir;
    const ProgramRun run = RunProgram(chip, dir, Pacing::ManualTicksHere);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the converter was lost"), std::string::npos) << run.err;
    EXPECT_EQ(run.blocksOnWire, 248);
    ExpectTruthful(run);
}

// The converter fails the first preview frame after a closing frame that went out whole: the
// controller has the whole transfer, and the tool says it is programmed, with the loss after it on a
// line of its own, and exits 0.
TEST(EmulatedConverter, ALossAfterTheClosingFrameStillReportsTheTransferComplete) {
    EmulatedFt232r chip;
    std::atomic<bool> closingWritten{false};
    chip.FailWrite([&closingWritten](const std::vector<uint8_t>& bytes) {
        if (bytes.size() == 513 &&
            std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) {
            closingWritten = true;
            return false;
        }
        return closingWritten && bytes.size() == 49;
    });
    TempDir dir;
    const ProgramRun run = RunProgram(chip, dir, Pacing::ManualTicksHere);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("programmed 41 scenes", 0), 0u) << run.out;
    EXPECT_NE(run.err.find("zeridud-cli program: the converter was lost after the closing frame: "),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("; the controller is programmed"), std::string::npos) << run.err;
    EXPECT_EQ(run.order, "P11 B0-247 C");
    EXPECT_EQ(run.blocksOnWire, 248);
}

// Unplugged in the middle of a transfer: the command says how far it got and that the controller is
// not programmed, and exits 1; nothing is sent after the failure.
TEST(EmulatedConverter, UnplugDuringTransferFailsTheCommand) {
    EmulatedFt232r chip;
    chip.VanishAfterWrites(150);
    TempDir dir;
    const ProgramRun run = RunProgram(chip, dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the converter was lost"), std::string::npos) << run.err;
    ExpectTruthful(run);

    const auto events = chip.Events();
    auto firstFailed = std::find_if(events.begin(), events.end(), [](const UsbEvent& e) { return e.failed; });
    ASSERT_NE(firstFailed, events.end());
    EXPECT_TRUE(std::all_of(firstFailed, events.end(),
                            [](const UsbEvent& e) { return e.failed || e.kind == UsbEvent::Control; }));
}

// In preview the cycle learns that the converter is gone and stops writing.
TEST(EmulatedConverter, UnplugDuringPreviewMarksTheConverterLost) {
    EmulatedFt232r chip;
    chip.VanishAfterWrites(10);
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(MakeConverterDevice(""), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!output.Device().Lost() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(output.Device().Lost());
    EXPECT_NE(output.Device().LastError(), "");
    const size_t eventsAtLoss = chip.Events().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_LE(chip.Events().size(), eventsAtLoss + 4);  // at most the calls queued with the failed write
    output.Close();
}

// The editor's one-second poll over the real driver: the chip vanishes in preview, the user is told
// once, retries fail quietly while it is away, and preview frames reach the chip again once it is back.
TEST(EmulatedConverter, PreviewComesBackWhenTheConverterDoes) {
    EmulatedFt232r chip;
    chip.VanishAfterWrites(10);
    EditState edit;
    {
        auto lock = edit.Lock();
        lock.WorkingScene().channels.fill(77);
    }
    ScriptedPrompts prompts;
    DmxOutput output(MakeConverterDevice(""), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure()) << output.Device().LastError();
    auto pollUntil = [&](OutputState state) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (output.Status().state != state && std::chrono::steady_clock::now() < deadline) {
            output.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return output.Status().state == state;
    };
    ASSERT_TRUE(pollUntil(OutputState::Lost));
    for (int second = 0; second < 3; ++second) output.Poll();
    EXPECT_EQ(output.Status().state, OutputState::Absent) << output.Status().error;
    EXPECT_FALSE(output.CanTransfer().ready);

    chip.ComeBack();
    const size_t eventsBefore = chip.Events().size();
    ASSERT_TRUE(pollUntil(OutputState::Present)) << output.Status().error;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    output.Close();

    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
    const auto events = chip.Events();
    const std::vector<UsbEvent> after(events.begin() + static_cast<std::ptrdiff_t>(eventsBefore),
                                      events.end());
    // Configured anew, then frames with the live channels, decoded as a receiver would.
    EXPECT_EQ(ConfigurationRequests(after).back(), "4 1008 0001");
    const DecodedLine line = DecodeLine(after);
    EXPECT_EQ(line.error, "");
    ASSERT_GE(line.frames.size(), 5u);
    std::vector<uint8_t> expected(49, 77);
    expected[0] = 0;
    EXPECT_EQ(line.frames.back(), expected);
}

}  // namespace
}  // namespace zeridud

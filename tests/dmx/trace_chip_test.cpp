/*
 * Checks the text trace a TraceChip writes: one line for each driver call, with its time in
 * microseconds, its name and its arguments. Tests drive the chip directly or through a
 * ConverterDevice, then ReadTrace parses the file back so that names, arguments and bytes can be
 * compared. Other tests force failures, such as a missing folder or a file size limit, and check
 * the status, the error text and the result of Close. Traces append, so TraceFixture gives each
 * test a directory of its own.
 */
#include "dmx/trace_chip.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dmx/converter_device.h"
#include "dmx/ftdi_chip.h"
#include "platform/scripted_prompts.h"
#include "wait_for.h"

namespace zeridud::test {
namespace {

namespace fs = std::filesystem;

// One line of a trace, read back by the format alone.
struct TraceLine {
    // Counted from the open that began the session, so it falls back to 0 at a later open in the
    // same file.
    uint64_t micros = 0;
    std::string name;
    // For a write this holds the byte count alone; the data goes to bytes, which stays empty for
    // other calls.
    std::vector<uint32_t> args;
    std::vector<uint8_t> bytes;
};

// Reads a trace strictly: every line is "<decimal> <name> <decimal args...>", a write carries exactly
// 2N lowercase hex digits, and the file ends with a newline. Fails the test on anything else.
std::vector<TraceLine> ReadTrace(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<TraceLine> lines;
    // A file with nothing in it is accepted as having no lines; calling back() on the empty text
    // would be undefined.
    if (text.empty()) return lines;
    // A last line cut off before its newline is caught here, since getline would return it like a
    // whole one.
    EXPECT_EQ(text.back(), '\n');
    std::istringstream stream(text);
    std::string raw;
    while (std::getline(stream, raw)) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream words(raw);
        while (std::getline(words, field, ' ')) fields.push_back(field);
        EXPECT_GE(fields.size(), 2u) << raw.substr(0, 80);
        // EXPECT records the failure and carries on, so a short line must be skipped before
        // fields[1] is read. ASSERT cannot be used here because the function returns a value.
        if (fields.size() < 2) continue;
        auto isDecimal = [](const std::string& s) {
            return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
        };
        EXPECT_TRUE(isDecimal(fields[0])) << raw.substr(0, 80);
        TraceLine line;
        line.micros = std::stoull(fields[0]);
        line.name = fields[1];
        size_t argEnd = fields.size();
        if (line.name == "write") {
            EXPECT_EQ(fields.size(), 4u) << raw.substr(0, 80);
            if (fields.size() != 4) continue;
            const std::string& hex = fields[3];
            EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
            // The bound i + 1 keeps an odd last digit from being read as a byte; the length check
            // after the loop reports it. For example, 00ff gives the bytes 0 and 255.
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                line.bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
            EXPECT_EQ(hex.size(), 2 * std::stoull(fields[2]));
            // Ends the argument loop before the hex field, so a write of 513 bytes gets the args
            // {513}.
            argEnd = 3;
        }
        for (size_t i = 2; i < argEnd; ++i) {
            EXPECT_TRUE(isDecimal(fields[i])) << raw.substr(0, 80);
            line.args.push_back(static_cast<uint32_t>(std::stoul(fields[i])));
        }
        lines.push_back(line);
    }
    return lines;
}

struct TraceFixture : ::testing::Test {
    fs::path dir;
    fs::path path;
    ScriptedPrompts prompts;

    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/zeridud-trace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = dir / "dmx.trace";
    }
    void TearDown() override { fs::remove_all(dir); }
};

// A session of the recording converter: the set-up, one packet (its break, then its frame) and one
// close, however often the device is closed.
TEST_F(TraceFixture, ConverterSessionReadsBackLineByLine) {
    {
        ConverterDevice device(std::make_unique<TraceChip>(path.string()), ConverterDevice::LineTiming::None);
        ASSERT_EQ(device.Open(), DmxOk);
        std::vector<uint8_t> slots(512);
        // The cast keeps the low eight bits, so the values run from 255 down to 0 twice: slot 0 is
        // 255, slot 255 is 0, slot 256 is 255 again and slot 511 is 0.
        for (size_t i = 0; i < slots.size(); ++i) slots[i] = static_cast<uint8_t>(255 - i);
        ASSERT_TRUE(device.SendProgramming(0x55, slots.data()));
        EXPECT_EQ(device.Close(), DmxOk);
        EXPECT_EQ(device.Written(), 1u);
        device.Close();
    }
    std::vector<TraceLine> lines = ReadTrace(path);
    struct Want {
        const char* name;
        std::vector<uint32_t> args;
    };
    // Entry 7 is the break, one byte sent at divisor 140. Divisor 12 is set again before entry 11
    // sends the 513-byte frame. The byte checks at the end of the test rely on these two
    // positions.
    const Want want[] = {{"open", {0}},
                         {"clr_rts", {}},
                         {"clr_dtr", {}},
                         {"set_divisor", {12}},
                         {"set_data_characteristics", {8, 2, 0}},
                         {"set_timeouts", {100, 100}},
                         {"set_divisor", {140}},
                         {"write", {1}},
                         {"set_divisor", {12}},
                         {"clr_rts", {}},
                         {"clr_dtr", {}},
                         {"write", {513}},
                         {"close", {}}};
    // Must stop the test on a mismatch, because the loop indexes want by the number of lines read.
    ASSERT_EQ(lines.size(), std::size(want));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].name, want[i].name) << i;
        EXPECT_EQ(lines[i].args, want[i].args) << i;
        if (i > 0) {
            // Equal times are allowed, as two calls can fall within the same microsecond.
            EXPECT_GE(lines[i].micros, lines[i - 1].micros) << i;
        }
    }
    EXPECT_EQ(lines[0].micros, 0u);
    EXPECT_EQ(lines[7].bytes, std::vector<uint8_t>{0});
    ASSERT_EQ(lines[11].bytes.size(), 513u);
    EXPECT_EQ(lines[11].bytes[0], 0x55);
    // Slot i sits at byte i + 1, behind the start byte, so byte 1 is slot 0 and byte 512 is slot
    // 511.
    EXPECT_EQ(lines[11].bytes[1], 255);
    EXPECT_EQ(lines[11].bytes[512], 0);
}

TEST_F(TraceFixture, SessionsAppendAndTheClockRestartsAtEachOpen) {
    for (int session = 0; session < 2; ++session) {
        TraceChip driver(path.string());
        driver.Open(0);
        driver.SetDivisor(140);
        driver.Close();
    }
    std::vector<TraceLine> lines = ReadTrace(path);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].name, "open");
    EXPECT_EQ(lines[3].name, "open");
    EXPECT_EQ(lines[3].micros, 0u);
}

// Reads the file while the chip is still open. Some calls may still wait in memory, so the count
// is not fixed at that point, but ReadTrace fails on a line cut in the middle. After Close no line
// may be missing.
TEST_F(TraceFixture, FileHoldsOnlyWholeLinesWhileTheDriverRuns) {
    TraceChip driver(path.string());
    driver.Open(0);
    std::vector<uint8_t> frame(513, 0xA5);
    // Several times the in-memory buffer, and one line longer than the buffer itself.
    for (int i = 0; i < 400; ++i) driver.Write(frame.data(), static_cast<uint32_t>(frame.size()));
    std::vector<uint8_t> huge(100000, 0x3C);
    driver.Write(huge.data(), static_cast<uint32_t>(huge.size()));
    ASSERT_GT(fs::file_size(path), 0u);
    size_t whileRunning = ReadTrace(path).size();
    EXPECT_GT(whileRunning, 0u);
    driver.Close();
    std::vector<TraceLine> lines = ReadTrace(path);
    ASSERT_EQ(lines.size(), 403u);
    EXPECT_EQ(lines[401].bytes, huge);
    EXPECT_EQ(lines[402].name, "close");
}

// The parent folder does not exist, so the trace cannot be created. Open must return a status and
// name the path in the error text, and Close after the failed open must not leave a file behind.
TEST_F(TraceFixture, UnwritableFileIsANoConverterFailure) {
    fs::path missing = dir / "no-such-dir" / "dmx.trace";
    ConverterDevice device(std::make_unique<TraceChip>(missing.string()));
    EXPECT_EQ(device.Open(), DmxDeviceNotOpened);
    EXPECT_NE(device.LastError().find("no-such-dir"), std::string::npos);
    device.Close();
    EXPECT_FALSE(fs::exists(missing));
}

// Only a regular file can hold a recording: a FIFO (which nobody may be reading, and whose open would
// then never return), a device or a folder is refused at once.
TEST_F(TraceFixture, WhatIsNotARegularFileIsRefusedAtOnce) {
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {fifo.string(), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir.string(), "Is a directory"},
    };
    // The loop's path hides the fixture's member of the same name, so the device opens the path of
    // the case.
    for (const auto& [path, why] : cases) {
        ConverterDevice device(std::make_unique<TraceChip>(path));
        EXPECT_EQ(device.Open(), DmxDeviceNotOpened) << path;
        EXPECT_EQ(device.LastError(), path + ": " + why);
    }
}

// A file that takes nothing more (a file size limit, as a full disk): the first programming packet is
// not confirmed, the device is lost, and the close says the recording is incomplete.
TEST_F(TraceFixture, AFileThatTakesNothingMoreLosesTheRecordingAndTheCloseSaysSo) {
    ConverterDevice device(std::make_unique<TraceChip>(path.string()), ConverterDevice::LineTiming::None);
    ASSERT_EQ(device.Open(), DmxOk);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // By default SIGXFSZ ends the process. Once ignored, a write past the limit fails with EFBIG
    // instead, whose text is the "File too large" expected below.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // can raise the soft one again. A frame's line needs 1026 hex digits, far more than 300 bytes.
    rlimit small = before;
    small.rlim_cur = 300;  // the set-up lines fit, a programming frame's line does not
    setrlimit(RLIMIT_FSIZE, &small);
    const std::vector<uint8_t> slots(512, 7);
    const bool written = device.SendProgramming(0x00, slots.data());
    // Restored before the checks, because the limit holds for the whole process and would also hit
    // test output sent to a file. The signal handler goes back only after the limit.
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(written);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(device.Lost());
    EXPECT_EQ(device.Written(), 0u);
    EXPECT_NE(device.LastError().find("File too large"), std::string::npos) << device.LastError();
    // The limit is lifted by now, yet the device must still refuse packets: the loss outlasts its
    // cause.
    EXPECT_FALSE(device.SendPreview(slots.data()));
    EXPECT_NE(device.Close(), DmxOk);
}

TEST_F(TraceFixture, FactoryPicksTheConverterByPath) {
    // Returns null for a device that is not a ConverterDevice, and the casts below pass null on,
    // so that fails the check too. The pointer is valid only while the temporary device lives, to
    // the end of the full expression.
    auto chip = [](const std::unique_ptr<DmxDevice>& device) {
        auto* converter = dynamic_cast<ConverterDevice*>(device.get());
        return converter != nullptr ? &converter->Chip() : nullptr;
    };
    EXPECT_NE(dynamic_cast<const FtdiChip*>(chip(MakeConverterDevice(""))), nullptr);
    EXPECT_NE(dynamic_cast<const TraceChip*>(chip(MakeConverterDevice(path.string()))), nullptr);
}

TEST(DmxTraceOption, IsTakenOutOfTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string path;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"show.prj"}, true, "", {"show.prj"}},
        {{"--dmx-trace", "out.trace", "show.prj"}, true, "out.trace", {"show.prj"}},
        {{"show.prj", "--dmx-trace=out.trace"}, true, "out.trace", {"show.prj"}},
        {{"show.prj", "--dmx-trace"}, false, "", {"show.prj", "--dmx-trace"}},
        {{"--dmx-trace="}, false, "", {}},
    };
    for (const Case& c : cases) {
        // A copy, because TakeDmxTraceOption removes the option from the vector it is given, while
        // the cases are const.
        std::vector<std::string> args = c.args;
        std::string path;
        EXPECT_EQ(TakeDmxTraceOption(args, path), c.ok);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(args, c.rest);
    }
}

}  // namespace
}  // namespace zeridud::test

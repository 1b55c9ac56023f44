#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "cli/cli_command.h"
#include "controller/programming_fixtures.h"
#include "files/project_file.h"
#include "wire_trace.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// The calls of a trace without their times: "set_divisor 12", "write 1 00", ...
std::vector<std::string> TraceCalls(const std::filesystem::path& path) {
    std::vector<std::string> calls;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) calls.push_back(line.substr(line.find(' ') + 1));
    return calls;
}

int RunCli(const std::string& args, const TempDir& dir) {
    return test::RunCliCommand(ZERIDUD_CLI, args, dir);
}
using test::Text;

// The whole transfer as a controller on the line would see it, decoded from the recording converter.
TEST(CliProgram, TraceCarriesPreambleBlocksClosingFrameAndPreview) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string files = (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string();
    ASSERT_EQ(RunCli("blocks " + files + " --out " + (dir / "blocks.bin").string(), dir), 0)
        << Text(dir / "err.txt");
    const auto blocks = ReadBytes(dir / "blocks.bin");
    ASSERT_EQ(blocks.size(), 249u * 512u);

    ASSERT_EQ(RunCli("program " + files + " --dmx-trace " + (dir / "trace.txt").string(), dir), 0)
        << Text(dir / "err.txt");
    const auto calls = TraceCalls(dir / "trace.txt");
    const std::vector<std::string> setup = {"open 0",
                                            "clr_rts",
                                            "clr_dtr",
                                            "set_divisor 12",
                                            "set_data_characteristics 8 2 0",
                                            "set_timeouts 100 100"};
    ASSERT_GT(calls.size(), setup.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6), setup);

    // Breaks and frames by the line's rules (every frame after divisor 12, clr_rts, clr_dtr and a
    // break), then the frames in order: dark preview (when a frame went out before Start), preamble,
    // the blocks of `blocks`, closing frame, preview again.
    const auto wire = ReadWireTrace(dir / "trace.txt");
    ASSERT_EQ(wire.error, "");
    std::string order = DescribeFrames(wire.frames, blocks);
    if (order.rfind("V ", 0) == 0) order.erase(0, 2);
    EXPECT_EQ(order, "P11 B0-247 C V");
    for (const auto& frame : wire.frames) {
        if (frame.size() == 49) {
            EXPECT_EQ(frame, std::vector<uint8_t>(49, 0));
        }
    }
}

// Each line of the window's message gets the tool's prefix, as every error line does.
TEST(CliProgram, NoConverterIsOneMessageAndExitOne) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(Project{}));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(1, 3));
    const std::string args = "program " + (dir / "show.prj").string() + " --firmware " +
                             (dir / "fw.upg").string() + " --dmx-trace " +
                             (dir / "missing" / "trace.txt").string();
    EXPECT_EQ(RunCli(args, dir), 1);
    EXPECT_EQ(Text(dir / "err.txt"),
              "zeridud-cli program: No connection to the USB-DMX converter\n"
              "zeridud-cli program: Cannot create the recording file: " +
                  (dir / "missing" / "trace.txt").string() + ": No such file or directory\n");
}

TEST(CliProgram, RefusedFirmwareSendsNothing) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(Project{}));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(248, 3));
    const std::string args = "program " + (dir / "show.prj").string() + " --firmware " +
                             (dir / "fw.upg").string() + " --dmx-trace " + (dir / "trace.txt").string();
    EXPECT_EQ(RunCli(args, dir), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.txt"));
}

// Only a regular file can hold the recording: a device or a FIFO (whose open would wait for a reader
// forever) is refused at once, as a converter that is not there.
TEST(CliProgram, ATraceThatIsNotARegularFileIsRefusedAtOnce) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string files = (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string();
    for (const std::string& trace : {std::string("/dev/full"), fifo}) {
        EXPECT_EQ(RunCli("program " + files + " --dmx-trace " + trace, dir), 1);
        EXPECT_EQ(Text(dir / "err.txt"),
                  "zeridud-cli program: No connection to the USB-DMX converter\n"
                  "zeridud-cli program: Cannot create the recording file: " +
                      trace + ": not a regular file\n");
        EXPECT_EQ(Text(dir / "out.txt"), "");
    }
}

// The recording is the converter's stand-in: a transfer is programmed only when the whole trace,
// its last line included, reached the file. The disk fills up at the first preamble frame, at the
// closing frame, or only at the close; each time the tool says so and exits 1. A case a test, so that
// the two whole transfers run side by side.
struct TraceFailure {
    const char* name;
    std::string needle;  // the failing write is the one carrying this
    const char* says;
};
void PrintTo(const TraceFailure& c, std::ostream* os) { *os << c.name; }

class ATraceThatCannotBeCompleted : public ::testing::TestWithParam<TraceFailure> {};

TEST_P(ATraceThatCannotBeCompleted, IsNeverProgrammed) {
    const TraceFailure& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string files = (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string();
    const auto trace = dir / "trace.txt";
    setenv("ZERIDUD_FAIL_WRITE_CONTAINING", c.needle.c_str(), 1);
    const std::string cli = std::string("LD_PRELOAD=") + FAIL_WRITE_SHIM +
                            " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1 " + ZERIDUD_CLI;
    const int status =
        test::RunCliCommand(cli.c_str(), "program " + files + " --dmx-trace " + trace.string(), dir);
    unsetenv("ZERIDUD_FAIL_WRITE_CONTAINING");
    EXPECT_EQ(status, 1);
    const std::string err = Text(dir / "err.txt");
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(Text(dir / "out.txt"), "");
    EXPECT_NE(ReadWireTrace(trace).error, "");
}

INSTANTIATE_TEST_SUITE_P(
    CliProgram, ATraceThatCannotBeCompleted,
    ::testing::Values(
        TraceFailure{"preamble", " write 513 55", "0 of 248 blocks sent; the controller is not programmed"},
        TraceFailure{"closingFrame", " write 513 " + std::string(1026, '0'),
                     "248 of 248 blocks sent; the controller is not programmed"},
        TraceFailure{"lastLine", " close\n",
                     "the output could not be completed: trace write failed: No space left on device"}),
    [](const ::testing::TestParamInfo<TraceFailure>& info) { return std::string(info.param.name); });

// A closed terminal and a reader of the progress that went away stop a transfer as Ctrl-C does: the
// converter closed (the recording ends with its close), the user told, 128 + the signal.
TEST(CliProgram, HangupAndClosedPipeStopTheTransferAndCloseTheConverter) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string trace = (dir / "trace.txt").string();
    std::string show = (dir / "show.prj").string(), firmware = (dir / "fw.upg").string();
    for (int signal : {SIGHUP, SIGPIPE}) {
        SCOPED_TRACE(signal);
        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(err[1], 2);
            ::close(err[0]);
            ::execl(ZERIDUD_CLI, ZERIDUD_CLI, "program", show.c_str(), "--firmware", firmware.c_str(),
                    "--dmx-trace", trace.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(err[1]);
        // The first progress line: the transfer is under way.
        std::string said;
        char buffer[256];
        while (said.find("blocks") == std::string::npos) {
            const ssize_t n = ::read(err[0], buffer, sizeof buffer);
            ASSERT_GT(n, 0) << said;
            said.append(buffer, static_cast<size_t>(n));
        }
        if (signal == SIGHUP) {
            ::kill(pid, SIGHUP);
            for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
                said.append(buffer, static_cast<size_t>(n));
        }
        ::close(err[0]);  // for SIGPIPE: the next progress line has nowhere to go
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        if (signal == SIGHUP) {
            EXPECT_NE(said.find("stopped by a closed terminal (SIGHUP)"), std::string::npos) << said;
            EXPECT_NE(said.find("blocks sent; the controller is not programmed"), std::string::npos) << said;
        }
        const auto calls = TraceCalls(trace);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "close");
    }
}

}  // namespace
}  // namespace zeridud

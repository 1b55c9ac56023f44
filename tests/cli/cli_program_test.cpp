#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "auto_prg/programming_fixtures.h"
#include "config/project_file.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

struct Call {
    std::string name;
    std::vector<std::string> args;
};

std::vector<Call> ReadTrace(const std::filesystem::path& path) {
    std::vector<Call> calls;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string time;
        Call c;
        fields >> time >> c.name;
        for (std::string a; fields >> a;) c.args.push_back(a);
        calls.push_back(c);
    }
    return calls;
}

std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

int RunCli(const std::string& args, const TempDir& dir) {
    std::string command = std::string(ZERIDUD_CLI) + " " + args + " >" + (dir / "out.txt").string() + " 2>" +
                          (dir / "err.txt").string();
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Text(const std::filesystem::path& path) {
    auto bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The whole transfer as a controller on the line would see it, decoded from the recording converter.
TEST(CliProgram, TraceCarriesPreambleBlocksClosingFrameAndPreview) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(88, 9));
    const std::string files = (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string();
    ASSERT_EQ(RunCli("blocks " + files + " --out " + (dir / "blocks.bin").string(), dir), 0) << Text(dir / "err.txt");
    const auto blocks = ReadBytes(dir / "blocks.bin");
    ASSERT_EQ(blocks.size(), 249u * 512u);

    ASSERT_EQ(RunCli("program " + files + " --dmx-trace " + (dir / "trace.txt").string(), dir), 0)
        << Text(dir / "err.txt");
    const auto calls = ReadTrace(dir / "trace.txt");
    ASSERT_GT(calls.size(), 6u);

    const std::vector<std::string> setup = {"open 0",  "clr_rts", "clr_dtr", "set_divisor 12",
                                            "set_data_characteristics 8 2 0", "set_timeouts 100 100"};
    for (size_t i = 0; i < setup.size(); ++i) {
        std::string joined = calls[i].name;
        for (const auto& a : calls[i].args) joined += " " + a;
        EXPECT_EQ(joined, setup[i]) << "call " << i;
    }
    EXPECT_EQ(calls.back().name, "close");

    // Writes alternate break, frame; every frame comes after divisor 12, clr_rts, clr_dtr.
    std::vector<std::vector<uint8_t>> frames;
    bool expectBreak = true;
    bool first = true;
    for (size_t i = setup.size(); i < calls.size(); ++i) {
        if (calls[i].name != "write") continue;
        const auto data = Hex(calls[i].args.at(1));
        ASSERT_EQ(data.size(), std::stoul(calls[i].args[0]));
        bool isBreak = data.size() == 1;
        if (isBreak) {
            ASSERT_EQ(data[0], 0);
            ASSERT_EQ(calls[i - 1].name, "set_divisor");
            ASSERT_EQ(calls[i - 1].args[0], "140");
        } else {
            ASSERT_EQ(calls[i - 3].name + calls[i - 3].args[0], "set_divisor12") << i;
            ASSERT_EQ(calls[i - 2].name, "clr_rts") << i;
            ASSERT_EQ(calls[i - 1].name, "clr_dtr") << i;
            frames.push_back(data);
        }
        // The very first write may be a frame: the phase has been running since before the open.
        if (!first) {
            ASSERT_EQ(isBreak, expectBreak) << "write " << i;
        }
        expectBreak = !isBreak;
        first = false;
    }

    size_t f = 0;
    while (f < frames.size() && frames[f].size() == 49) {
        EXPECT_EQ(frames[f], std::vector<uint8_t>(49, 0));
        ++f;
    }
    ASSERT_LT(f + 11 + 249, frames.size());
    std::vector<uint8_t> preamble(513, 0);
    preamble[0] = 0x55;
    for (int k = 0; k < 11; ++k, ++f) EXPECT_EQ(frames[f], preamble) << "preamble frame " << k;
    for (int k = 0; k < 249; ++k, ++f) {
        ASSERT_EQ(frames[f].size(), 513u);
        EXPECT_EQ(frames[f][0], 0x00);
        EXPECT_TRUE(std::equal(frames[f].begin() + 1, frames[f].end(), blocks.begin() + k * 512))
            << (k < 248 ? "block " : "closing frame ") << k;
    }
    ASSERT_LT(f, frames.size());
    for (; f < frames.size(); ++f) EXPECT_EQ(frames[f].size(), 49u) << "after the transfer";
}

TEST(CliProgram, NoConverterIsOneMessageAndExitOne) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(KyAll{}));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(1, 3));
    const std::string args = "program " + (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string() +
                             " --dmx-trace " + (dir / "missing" / "trace.txt").string();
    EXPECT_EQ(RunCli(args, dir), 1);
    EXPECT_EQ(Text(dir / "err.txt"), "zeridud-cli program: Brak połączenia z konwerterem USB->DMX\n");
}

TEST(CliProgram, RefusedFirmwareSendsNothing) {
    TempDir dir;
    WriteBytes(dir / "show.prj", EncodeProject(KyAll{}));
    WriteBytes(dir / "fw.upg", MakeFirmwareFile(248, 3));
    const std::string args = "program " + (dir / "show.prj").string() + " --firmware " + (dir / "fw.upg").string() +
                             " --dmx-trace " + (dir / "trace.txt").string();
    EXPECT_EQ(RunCli(args, dir), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.txt"));
}

}  // namespace
}  // namespace zeridud

/*
 * Runs the command-line tool as a child process and checks its `image` and `blocks` commands from
 * outside, through exit status, captured text and the output file. A shared fixture gives each
 * test its own temporary folder, in which the test writes a project and a firmware file before it
 * runs the tool. Accepted inputs are checked by decoding the blocks back into firmware records and
 * an image, while refused ones must leave the output path as it was. Exit status 1 stands for
 * inputs that cannot be used and 2 for a wrong command line. Both commands write to the same
 * output path, so a result has to be read before the next successful run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "controller/controller_decoder.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "files/project_file.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

struct CliResult {
    int status;
    std::string out;
    std::string err;
};

class CliTransferTest : public ::testing::Test {
protected:
    // Must stay declared before the three paths: members are initialised in declaration order, and
    // each path is built from this folder.
    TempDir dir;
    std::string project = (dir / "show.prj").string();
    std::string firmware = (dir / "fw.upg").string();
    std::string out = (dir / "out.bin").string();

    // The shell parses `args`, so a path in it must hold no spaces or shell characters. Both
    // streams go to fixed files that each run overwrites; the result carries copies of their text,
    // so an earlier result stays valid after a later run.
    CliResult Run(const std::string& args) {
        const auto stdoutFile = dir / "stdout.txt";
        const auto stderrFile = dir / "stderr.txt";
        const std::string command =
            std::string(ZERIDUD_CLI) + " " + args + " >" + stdoutFile.string() + " 2>" + stderrFile.string();
        const int raw = std::system(command.c_str());
        auto text = [](const std::filesystem::path& p) {
            auto bytes = ReadBytes(p);
            return std::string(bytes.begin(), bytes.end());
        };
        // A child that did not exit normally gives -1, which matches none of the statuses the
        // tests expect.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text(stdoutFile), text(stderrFile)};
    }

    void Prepare(const Project& show, const std::vector<uint8_t>& fw) {
        WriteBytes(project, EncodeProject(show));
        WriteBytes(firmware, fw);
    }

    std::string Args(const char* command) {
        return std::string(command) + " " + project + " --firmware " + firmware + " --out " + out;
    }
};

struct CliCase {
    int firmwareBlocks;
    int userScenes;
};

// Takes the fixture's helpers and adds only the parameter; `WithParamInterface` is used because
// the fixture already derives from `::testing::Test`.
class CliAcceptTest : public CliTransferTest, public ::testing::WithParamInterface<CliCase> {};

TEST_P(CliAcceptTest, BlocksDecodeAndImageIsWhatTheBlocksCarry) {
    const auto [blocks, userScenes] = GetParam();
    const auto fw = MakeFirmwareFile(static_cast<uint8_t>(blocks), 11);
    Project show = MakeProject(userScenes, 12);
    Prepare(show, fw);

    const auto image = Run(Args("image"));
    ASSERT_EQ(image.status, 0) << image.err;
    // The tool counts four scenes beyond the user's own, so 782 user scenes are reported as 786.
    EXPECT_EQ(image.out, "scenes: " + std::to_string(userScenes + 4) + "\n");
    // Read now, because the `blocks` run below overwrites the same file.
    const auto imageBytes = ReadBytes(out);
    // Firmware and image share 248 blocks, and each one left to the image carries 256 bytes: 88
    // firmware blocks leave 160 * 256 = 40960 bytes.
    EXPECT_EQ(imageBytes.size(), (248u - blocks) * 256);

    const auto run = Run(Args("blocks"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto frames = ReadBytes(out);
    // 249 frames of 512 bytes: the 248 blocks and one closing frame.
    ASSERT_EQ(frames.size(), 127488u);
    DecodedTransfer decoded;
    std::string error;
    ASSERT_TRUE(DecodeTransfer(frames, DefaultFrameSignature, decoded, error)) << error;
    EXPECT_EQ(decoded.firmwareBlockCount, blocks);
    // Record k starts at 514 + 386 * k in the firmware file, so record 0 is at 514 and record 1 at
    // 900.
    for (size_t k = 0; k < decoded.firmwareRecords.size(); ++k)
        ASSERT_TRUE(std::equal(decoded.firmwareRecords[k].begin(), decoded.firmwareRecords[k].end(),
                               fw.begin() + 514 + 386 * k))
            << k;
    EXPECT_EQ(decoded.imageArea, imageBytes);
    // The project file was written without this program; slot 30 is filled in only now, because
    // the image is expected to carry the test program there.
    show.programs[30].scenes = ExpectedTestProgram();
    EXPECT_EQ(CompareImageWithProject(decoded.imageArea, show), "");
}

// The splits reach both ends: no firmware with the most scenes accepted here (786 in total), and
// 247 firmware blocks that leave a single 256-byte block for the image.
INSTANTIATE_TEST_SUITE_P(Splits, CliAcceptTest,
                         ::testing::Values(CliCase{0, 782}, CliCase{1, 0}, CliCase{88, 389}, CliCase{88, 782},
                                           CliCase{247, 0}));

TEST_F(CliTransferTest, RefusalsWriteNothingAndExitWith1) {
    struct Case {
        const char* name;
        int firmwareBlocks;
        size_t firmwareSize;
        int userScenes;
        int bigSlot;
        const char* message;
    };
    // The limits are approached closely: 783 + 4 = 787 scenes is one more than the accepted 786,
    // and 204801 is 200 * 1024 + 1 bytes. The firmware one byte short has 100 records, the last at
    // 514 + 386 * 99 = 38728 and needing 384 bytes, so 39112 would be complete and 39111 is not.
    const Case cases[] = {
        {"787 scenes", 1, 0, 783, 0, "Out of memory"},
        {"248 blocks", 248, 0, 0, 0, "the number of firmware blocks (248)"},
        {"255 blocks", 255, 0, 0, 0, "the number of firmware blocks (255)"},
        {"oversized firmware", 0, 204801, 0, 0, "too large: 204801"},
        {"slot of 256", 0, 0, 0, 256, "Program 4 has too many scenes (256)"},
        {"no room behind the firmware", 100, 0, 740, 0, "does not fit"},
        {"firmware one byte short", 100, 514 + 386 * 99 + 384 - 1, 0, 0, "is incomplete"},
        {"firmware shorter than its header", 0, 100, 0, 0, "its header alone needs 283"},
    };
    for (const auto& c : cases) {
        Project show = MakeProject(c.userScenes, 1);
        // Index 3 is the slot that the message calls Program 4, since messages count from one.
        if (c.bigSlot) show.programs[3].scenes.resize(static_cast<size_t>(c.bigSlot));
        Prepare(show, MakeFirmwareFile(static_cast<uint8_t>(c.firmwareBlocks), 2, c.firmwareSize));
        for (const char* command : {"image", "blocks"}) {
            const auto r = Run(Args(command));
            EXPECT_EQ(r.status, 1) << c.name << " " << command;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << " " << command << ": " << r.err;
            // Nothing in this test creates the output file, so its absence shows that no round
            // wrote one.
            EXPECT_FALSE(std::filesystem::exists(out)) << c.name << " " << command;
        }
    }
}

TEST_F(CliTransferTest, UnreadableInputsAndBadArguments) {
    Prepare(MakeProject(10, 1), MakeFirmwareFile(10, 1));
    WriteBytes(out, {1, 2, 3});  // an earlier output stays as it was
    const std::pair<std::string, std::string> failures[] = {
        {"image " + project + " --firmware " + (dir / "none.upg").string() + " --out " + out,
         "cannot read the firmware"},
        {"blocks " + (dir / "none.prj").string() + " --firmware " + firmware + " --out " + out,
         "cannot read"},
        {"blocks " + firmware + " --firmware " + firmware + " --out " + out, firmware},  // not a project
    };
    for (const auto& [args, message] : failures) {
        const auto r = Run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    // In turn: no firmware, neither project nor output, and a repeated option. Status 2 rather
    // than 1 tells these from the unreadable files above.
    for (const std::string& args : {"image " + project + " --out " + out, "blocks --firmware " + firmware,
                                    "image " + project + " --firmware a --firmware b --out " + out}) {
        const auto r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("Usage: zeridud-cli"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(out), (std::vector<uint8_t>{1, 2, 3}));

    const auto help = Run("blocks --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(
                  "zeridud-cli blocks PROJECT --firmware FILE.upg [--frame-signature HEX] --out BLOCKS.bin"),
              std::string::npos);
}

// The installer's frame signature heads every block; a malformed one is refused before anything is
// read or written. `image` has no blocks and takes no signature.
TEST_F(CliTransferTest, FrameSignatureOption) {
    Prepare(MakeProject(10, 1), MakeFirmwareFile(10, 1));
    // The mixed case of the first byte shows that both cases of hex digit are accepted; the bytes
    // run from 0xA0 to 0xAF, hence 0xA0 + i below.
    const std::string signature = "A0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
    ASSERT_EQ(Run(Args("blocks") + " --frame-signature " + signature).status, 0);
    const auto frames = ReadBytes(out);
    ASSERT_EQ(frames.size(), 249u * 512u);
    for (size_t block = 0; block < 248; ++block)
        for (size_t i = 0; i < 16; ++i) ASSERT_EQ(frames[block * 512 + i], 0xA0 + i) << block;
    // Without this the file of the successful run would make the existence checks below fail.
    std::filesystem::remove(out);

    const std::pair<std::string, std::string> refused[] = {
        {"a0a1", "--frame-signature: the frame signature must be 32 hex digits (16 bytes), not 4 characters"},
        {"z0a1a2a3a4a5a6a7a8a9aaabacadaeaf",
         "--frame-signature: the frame signature must be 32 hex digits; "
         "character 1 is not one"},
    };
    for (const auto& [value, message] : refused) {
        const auto r = Run(Args("blocks") + " --frame-signature " + value);
        EXPECT_EQ(r.status, 2);
        // The whole error text is compared, so a refused value must give this one line and no
        // usage text.
        EXPECT_EQ(r.err, "zeridud-cli blocks: " + message + "\n");
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_EQ(Run(Args("image") + " --frame-signature " + signature).status, 2);
}

}  // namespace
}  // namespace zeridud

#include "controller/programming_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "controller/controller_decoder.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "platform/scripted_prompts.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

constexpr size_t FrameBytes = 512;

class SessionTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string firmwarePath = (dir / "orx-dmx_firmware.upg").string();
    ScriptedPrompts prompts;
    ProgrammingSession session{prompts, firmwarePath};
    std::vector<int> progress;

    void SetUp() override {
        session.SetProgressCallback([this](int p) { progress.push_back(p); });
    }

    // The output cycle's part after the preamble: NextBlock, then the payload goes out.
    std::vector<uint8_t> Frames(int count) {
        std::vector<uint8_t> out;
        for (int i = 0; i < count; ++i) {
            session.NextBlock();
            out.insert(out.end(), session.Payload(), session.Payload() + FrameBytes);
        }
        return out;
    }

    // A stream the decoder rejects decodes to nothing, which no expectation below accepts.
    DecodedTransfer Decode(const std::vector<uint8_t>& frames) {
        DecodedTransfer decoded;
        std::string error;
        const bool ok = DecodeTransfer(frames, FrameSignature, decoded, error);
        EXPECT_TRUE(ok) << error;
        return ok ? decoded : DecodedTransfer{};
    }

    // What a fresh buffer holds after loading `file`: the file, zeros after it.
    static uint8_t FileByte(const std::vector<uint8_t>& file, size_t offset) {
        return offset < file.size() ? file[offset] : 0;
    }

    // Checks a decoded transfer against the firmware file, the project and the session's image.
    void ExpectCarries(const DecodedTransfer& decoded, const std::vector<uint8_t>& firmware,
                       const Project& project) {
        EXPECT_EQ(decoded.upgByte273, FileByte(firmware, 273));
        EXPECT_EQ(decoded.upgByte274, FileByte(firmware, 274));
        EXPECT_EQ(decoded.upgByte280, FileByte(firmware, 280));
        EXPECT_EQ(decoded.upgByte281, FileByte(firmware, 281));
        ASSERT_FALSE(decoded.imageArea.empty());
        ASSERT_EQ(decoded.firmwareBlockCount, FileByte(firmware, 282));
        ASSERT_EQ(decoded.firmwareRecords.size(), decoded.firmwareBlockCount);
        for (size_t k = 0; k < decoded.firmwareRecords.size(); ++k)
            for (size_t i = 0; i < 384; ++i)
                ASSERT_EQ(decoded.firmwareRecords[k][i], FileByte(firmware, 514 + 386 * k + i))
                    << k << " " << i;
        EXPECT_EQ(decoded.imageArea, session.ImageArea());
        EXPECT_EQ(project.programs[30].scenes, ExpectedTestProgram());
        EXPECT_EQ(CompareImageWithProject(decoded.imageArea, project), "");
    }

    static std::vector<int> FullProgress() {
        std::vector<int> expected;
        for (int p = 1; p <= 247; ++p) expected.push_back(p);
        expected.push_back(0);
        return expected;
    }

    // Shows the window over a firmware file of `blocks` firmware blocks and presses Start.
    std::vector<uint8_t> ShowAndStart(uint8_t blocks, Project& project) {
        auto firmware = MakeFirmwareFile(blocks, 1);
        WriteBytes(firmwarePath, firmware);
        EXPECT_TRUE(session.Prepare(project).startEnabled);
        EXPECT_TRUE(session.Start(true));
        return firmware;
    }

    void ExpectRefusedAndSilent() {
        EXPECT_FALSE(session.StartEnabled());
        EXPECT_FALSE(session.Start(true));
        const auto frames = Frames(3);
        EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(session.TransferStateValue(), TransferNeverStarted);
        EXPECT_TRUE(progress.empty());
    }
};

struct TransferCase {
    int firmwareBlocks;
    int userScenes;
};

void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.firmwareBlocks << " firmware blocks, " << c.userScenes << " user scenes";
}

class TransferTest : public SessionTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TransferTest, ControllerAcceptsTheWholeTransfer) {
    const auto [blocks, userScenes] = GetParam();
    const auto firmware = MakeFirmwareFile(static_cast<uint8_t>(blocks), static_cast<uint32_t>(blocks + 1));
    WriteBytes(firmwarePath, firmware);
    Project project = MakeProject(userScenes, static_cast<uint32_t>(userScenes));

    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.sceneCount, userScenes + 4);
    EXPECT_EQ(shown.label, "Zapisanych " + std::to_string(userScenes + 4) + " z 786 scen");
    EXPECT_TRUE(shown.startEnabled);
    EXPECT_TRUE(shown.firmwareRead);
    EXPECT_EQ(shown.refusal, "");
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(session.ImageArea().size(), (248u - blocks) * 256);

    ASSERT_TRUE(session.Start(true));
    const auto frames = Frames(249);
    ExpectCarries(Decode(frames), firmware, project);
    EXPECT_EQ(progress, FullProgress());
    EXPECT_EQ(session.TransferStateValue(), TransferFinished);
    EXPECT_EQ(session.SeenTransferStateValue(), NoTransferSeen);
}

INSTANTIATE_TEST_SUITE_P(FirmwareSplits, TransferTest,
                         ::testing::Values(TransferCase{0, 0}, TransferCase{0, 782}, TransferCase{1, 0},
                                           TransferCase{1, 389}, TransferCase{1, 782}, TransferCase{88, 0},
                                           TransferCase{88, 782}, TransferCase{89, 778},
                                           TransferCase{247, 0}),
                         [](const auto& info) {
                             return "fw" + std::to_string(info.param.firmwareBlocks) + "_scenes" +
                                    std::to_string(info.param.userScenes + 4);
                         });

TEST_F(SessionTest, EmptyFirmwareFileAfterAGoodOneSendsOnlyImagePagesAndNoByteOfIt) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 7));
    Project project = MakeProject(20, 1);
    session.Prepare(project);

    WriteBytes(firmwarePath, {});
    EXPECT_TRUE(session.Prepare(project).startEnabled);
    const TransferInputs in = session.Inputs();
    EXPECT_EQ(in.firmwareBlockCount, 0);
    EXPECT_EQ(in.upgByte273 | in.upgByte274 | in.upgByte280 | in.upgByte281, 0);
    ASSERT_TRUE(session.Start(true));
    ExpectCarries(Decode(Frames(249)), {}, project);
}

TEST_F(SessionTest, FirmwareFileShorterThanItsHeaderOrRecordsIsRefused) {
    Project project = MakeProject(20, 1);
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 7));
    ASSERT_TRUE(session.Prepare(project).startEnabled);

    const size_t needed88 = 514 + 386 * 87 + 384;
    struct Case {
        size_t size;
        uint8_t blocks;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {needed88 - 1, 88, "ma 34479 bajtów, a 88 bloków firmware z nagłówka wymaga 34480."},
        {needed88, 88, ""},  // the last record's two tail bytes are never sent
        {282, 0, "ma 282 bajtów, a sam nagłówek wymaga 283."},
        {1, 0, "ma 1 bajtów, a sam nagłówek wymaga 283."},
        {283, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        prompts.shown.clear();
        WriteBytes(firmwarePath, MakeFirmwareFile(c.blocks, 3, c.size));
        const auto shown = session.Prepare(project);
        EXPECT_EQ(shown.startEnabled, *c.message == 0);
        if (*c.message) {
            EXPECT_NE(shown.refusal.find("Plik firmware „" + firmwarePath + "” jest niekompletny"),
                      std::string::npos)
                << shown.refusal;
            EXPECT_NE(shown.refusal.find(c.message), std::string::npos) << shown.refusal;
            EXPECT_EQ(prompts.Messages(), std::vector<std::string>{shown.refusal});
        }
    }
}

TEST_F(SessionTest, WithoutFirmwareFileTheDialogAsksEachTimeAndStartStaysOff) {
    Project project = MakeProject(389, 2);
    for (int showing = 1; showing <= 2; ++showing) {
        const auto shown = session.Prepare(project);
        EXPECT_FALSE(shown.firmwareRead);
        EXPECT_FALSE(shown.startEnabled);
        EXPECT_EQ(shown.label, "Zapisanych 393 z 786 scen");
        EXPECT_EQ(ProgrammingSession::MemoryBarWidth(250, shown.sceneCount), 125);
        EXPECT_EQ(prompts.Count("open"), static_cast<size_t>(showing));
    }
    EXPECT_EQ(prompts.shown[0].text, "Firmware files (*.upg)|*.upg");
    EXPECT_TRUE(prompts.Messages().empty());
    ExpectRefusedAndSilent();

    // The dialog's choice is used when the default file is missing.
    const auto other = (dir / "chosen.upg").string();
    WriteBytes(other, MakeFirmwareFile(88, 3));
    prompts.openAnswers = {other};
    EXPECT_TRUE(session.Prepare(project).startEnabled);
    EXPECT_EQ(session.Inputs().firmwareBlockCount, 88);
}

TEST_F(SessionTest, MemoryBar) {
    const std::pair<int, int> cases[] = {{0, 0}, {4, 1}, {393, 125}, {785, 249}, {786, 250}};
    for (auto [scenes, width] : cases)
        EXPECT_EQ(ProgrammingSession::MemoryBarWidth(250, scenes), width) << scenes;
}

TEST_F(SessionTest, TooManyScenesShowsTheOutOfMemoryMessage) {
    WriteBytes(firmwarePath, MakeFirmwareFile(1, 1));
    Project project = MakeProject(783, 1);
    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.sceneCount, 0);
    EXPECT_EQ(shown.label, "Zapisanych 0 z 786 scen");
    EXPECT_FALSE(shown.startEnabled);
    EXPECT_EQ(shown.refusal, "");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "message");
    EXPECT_EQ(prompts.shown[0].text, "Brak Pamięci\nPokaz ma 787 scen, sterownik mieści 786.");
    EXPECT_EQ(prompts.shown[0].caption, "Error");
    ExpectRefusedAndSilent();
}

struct RefusalCase {
    const char* name;
    int firmwareBlocks;
    size_t firmwareSize;  // 0: header and records
    int userScenes;
    int bigSlotScenes;  // scenes put into slot 4 on top, 0 for none
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public SessionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusedWithOneMessageAndNothingSent) {
    const RefusalCase& c = GetParam();
    const auto firmware = MakeFirmwareFile(static_cast<uint8_t>(c.firmwareBlocks), 9, c.firmwareSize);
    WriteBytes(firmwarePath, firmware);
    Project project = MakeProject(c.userScenes, 4);
    project.programs[4].scenes.resize(static_cast<size_t>(c.bigSlotScenes));
    const int total = c.userScenes + c.bigSlotScenes + 4;

    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.sceneCount, total);  // the count is still shown
    EXPECT_EQ(shown.label, "Zapisanych " + std::to_string(total) + " z 786 scen");
    EXPECT_TRUE(shown.firmwareRead);
    EXPECT_FALSE(shown.startEnabled);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].caption, "Error");
    EXPECT_EQ(prompts.shown[0].text, shown.refusal);
    EXPECT_NE(shown.refusal.find(c.message), std::string::npos) << shown.refusal;
    // The firmware file still loads.
    EXPECT_EQ(session.Inputs().firmwareBlockCount, firmware[282]);
    EXPECT_EQ(session.Inputs().upgByte273, firmware[273]);
    ExpectRefusedAndSilent();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        RefusalCase{"blocks248", 248, 0, 0, 0, "liczba bloków firmware (248) musi być mniejsza niż 248"},
        RefusalCase{"blocks255", 255, 0, 0, 0, "liczba bloków firmware (255)"},
        RefusalCase{"fileTooLarge", 1, 204801, 0, 0, "Plik firmware jest za duży: 204801 bajtów"},
        RefusalCase{"slotOf256", 1, 0, 0, 256, "Program 5 ma za dużo scen (256)"},
        RefusalCase{"noRoomBehind89Blocks", 89, 0, 779, 0, "Liczba scen: 783, miejsce na: 782."},
        RefusalCase{"noRoomBehind247Blocks", 247, 0, 1, 0, "Liczba scen: 5, miejsce na: 4."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, ShowingTheWindowDuringATransferRestartsItOnTheNewImage) {
    Project first = MakeProject(500, 1);
    const auto firmware = ShowAndStart(88, first);
    Frames(10);

    Project second = MakeProject(30, 2);
    session.Prepare(second);
    EXPECT_EQ(session.SeenTransferStateValue(), NoTransferSeen);
    progress.clear();
    ExpectCarries(Decode(Frames(249)), firmware, second);
    EXPECT_EQ(progress, FullProgress());
}

TEST_F(SessionTest, ShowingTheWindowDuringATransferWithTheDialogCancelledLetsItFinish) {
    Project project = MakeProject(100, 1);
    const auto firmware = ShowAndStart(40, project);
    auto frames = Frames(10);

    std::filesystem::remove(firmwarePath);
    prompts.openAnswers = {std::nullopt};
    const auto shown = session.Prepare(project);
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_EQ(shown.label, "Zapisanych 104 z 786 scen");
    EXPECT_FALSE(session.SeenTransferStateValue() == NoTransferSeen);
    const auto rest = Frames(239);
    frames.insert(frames.end(), rest.begin(), rest.end());
    ExpectCarries(Decode(frames), firmware, project);
    EXPECT_EQ(progress, FullProgress());
}

TEST_F(SessionTest, StartDuringATransferGoesOnAndStartAfterItBeginsAgain) {
    Project project = MakeProject(100, 1);
    const auto firmware = ShowAndStart(40, project);
    auto frames = Frames(10);

    // Pressed again while the cycle is still in programming mode: a new preamble, then block 10.
    ASSERT_TRUE(session.Start(false));
    session.ClearPayload();
    EXPECT_TRUE(
        std::all_of(session.Payload(), session.Payload() + FrameBytes, [](uint8_t b) { return b == 0; }));
    const auto rest = Frames(239);
    frames.insert(frames.end(), rest.begin(), rest.end());
    ExpectCarries(Decode(frames), firmware, project);
    EXPECT_EQ(progress, FullProgress());

    // After the transfer the cycle is back in preview mode: Start sends everything again.
    progress.clear();
    ASSERT_TRUE(session.Start(true));
    ExpectCarries(Decode(Frames(249)), firmware, project);
    EXPECT_EQ(progress, FullProgress());
}

TEST_F(SessionTest, NextBlockWithoutStartBuildsNothing) {
    WriteBytes(firmwarePath, MakeFirmwareFile(5, 1));
    Project project;
    ASSERT_TRUE(session.Prepare(project).startEnabled);
    const auto frames = Frames(3);
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(session.TransferStateValue(), TransferNeverStarted);
    EXPECT_TRUE(progress.empty());
}

TEST_F(SessionTest, ARefusedShowingEndsARunningTransferWithAClosingFrame) {
    Project project = MakeProject(50, 1);
    ShowAndStart(5, project);
    Frames(5);

    WriteBytes(firmwarePath, MakeFirmwareFile(250, 2));
    EXPECT_FALSE(session.Prepare(project).startEnabled);
    progress.clear();
    const auto frames = Frames(2);
    EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(session.TransferStateValue(), TransferFinished);
    EXPECT_EQ(progress, std::vector<int>{0});
}

// Run under ThreadSanitizer: the tick builds blocks while the window is shown again and again.
TEST_F(SessionTest, RebuildNeverOverlapsABlock) {
    Project projects[2] = {MakeProject(300, 1), MakeProject(10, 2)};
    ShowAndStart(88, projects[0]);

    std::atomic<int> lastProgress{-1};
    session.SetProgressCallback([&](int p) { lastProgress = p; });
    std::atomic<bool> stop{false};
    std::atomic<int> built{0};
    std::atomic<int> bad{0};
    std::thread tick([&] {
        int generationBlocks = -1;
        while (!stop) {
            session.NextBlock();
            const uint8_t* p = session.Payload();
            if (p[0] == 0) continue;
            ++built;
            const bool crcOk = ReferenceCrc({p + 28, 384}) == (p[24] << 8 | p[25]) &&
                               ReferenceCrc({p + 16, 10}) == (p[26] << 8 | p[27]);
            // From block 0 on, every block of one transfer comes from the same rebuild.
            if (p[16] == 0) generationBlocks = p[20];
            const bool sameRebuild = p[16] == 255 || p[20] == generationBlocks;
            if (!crcOk || !sameRebuild) ++bad;
        }
    });
    for (int i = 0; i < 40; ++i) {
        WriteBytes(firmwarePath, MakeFirmwareFile(i % 2 ? 88 : 12, static_cast<uint32_t>(i)));
        EXPECT_TRUE(session.Prepare(projects[i % 2]).startEnabled);
        EXPECT_TRUE(session.Start(i % 3 == 0));
        const int before = built;
        while (built < before + 5 && session.TransferStateValue() == TransferRunning)
            std::this_thread::yield();
    }
    stop = true;
    tick.join();
    EXPECT_EQ(bad, 0);
    EXPECT_GE(lastProgress, 0);
}

}  // namespace
}  // namespace zeridud

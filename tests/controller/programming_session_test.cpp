/*
 * Checks the programming session from the firmware file and project it is given to the bytes a
 * controller would decode. Tests write a firmware file, call Prepare to read it and build the
 * image, load the result into a block buffer and pull 249 payloads from it, which the decoder
 * turns back into records and an image for comparison. Other tests follow the refusals: what the
 * user is told, and that a refused Prepare leaves nothing to load. The last ones cover the frame
 * signature, from parsing its text to its place in the blocks.
 */
#include "controller/programming_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "controller/controller_decoder.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "platform/scripted_prompts.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// Holds one session over a temporary folder, without the timer or the output. Members are
// initialised in declaration order, and the session takes the prompts and the path, so both must
// stay above it. The usual order in a test is to write the file, Prepare, Load, then Frames. No
// firmware file exists until a test writes one.
class SessionTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string firmwarePath = (dir / "orx-dmx_firmware.upg").string();
    ScriptedPrompts prompts;
    ProgrammingSession session{prompts, firmwarePath};
    std::unique_ptr<TransferBlocks> blocks = std::make_unique<TransferBlocks>();
    // The result of the latest NextBlock call: true once the closing frame has been produced. Load
    // clears it, so a value from an earlier transfer cannot satisfy a later check.
    bool closingSeen = false;

    // What Start takes from the session.
    bool Load() {
        closingSeen = false;
        return session.LoadTransfer(*blocks);
    }
    // The output cycle's part after the preamble: the next payload goes out.
    std::vector<uint8_t> Frames(int count) {
        // Continues where the previous call stopped, so Frames(10) followed by Frames(239) gives
        // the same stream as Frames(249): 248 blocks and the closing frame.
        std::vector<uint8_t> out;
        for (int i = 0; i < count; ++i) {
            closingSeen = blocks->NextBlock();
            out.insert(out.end(), blocks->FramePayload.begin(), blocks->FramePayload.end());
        }
        return out;
    }

    // A stream the decoder rejects decodes to nothing, which no expectation below accepts.
    DecodedTransfer Decode(const std::vector<uint8_t>& frames,
                           const FrameSignatureBytes& signature = DefaultFrameSignature) {
        DecodedTransfer decoded;
        std::string error;
        const bool ok = DecodeTransfer(frames, signature, decoded, error);
        EXPECT_TRUE(ok) << error;
        // The empty image area of the default value is what ExpectCarries stops on, so a rejected
        // stream is not compared any further.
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
        // These are ASSERTs because the loops below index the records and the file by the decoded
        // count; a wrong count must end the check first.
        ASSERT_FALSE(decoded.imageArea.empty());
        ASSERT_EQ(decoded.firmwareBlockCount, FileByte(firmware, 282));
        ASSERT_EQ(decoded.firmwareRecords.size(), decoded.firmwareBlockCount);
        // Records start at 514 and lie 386 bytes apart, of which 384 are compared: record 1 covers
        // offsets 900 to 1283, and the two tail bytes after it are not part of the transfer.
        for (size_t k = 0; k < decoded.firmwareRecords.size(); ++k)
            for (size_t i = 0; i < 384; ++i)
                ASSERT_EQ(decoded.firmwareRecords[k][i], FileByte(firmware, 514 + 386 * k + i))
                    << k << " " << i;
        // Compares with the image the session holds now, so this helper fits only while no other
        // Prepare has replaced the image since Load.
        EXPECT_EQ(decoded.imageArea, session.ImageArea());
        Project sent = project;
        // The project is copied and slot 30 replaced, because the controller receives the test
        // program there whatever the user's project has in that slot.
        sent.programs[30].scenes = ExpectedTestProgram();
        EXPECT_EQ(CompareImageWithProject(decoded.imageArea, sent), "");
    }

    // Shows the window over a firmware file of `firmwareBlocks` firmware blocks and presses Start.
    std::vector<uint8_t> ShowAndStart(uint8_t firmwareBlocks, Project& project) {
        // Uses EXPECT rather than ASSERT below, since ASSERT needs a function returning void; a
        // failed step is reported and the caller carries on.
        auto firmware = MakeFirmwareFile(firmwareBlocks, 1);
        WriteBytes(firmwarePath, firmware);
        EXPECT_TRUE(session.Prepare(project).startEnabled);
        EXPECT_TRUE(Load());
        return firmware;
    }

    // A refused Prepare must both switch Start off and make the session decline to fill the block
    // buffer, even if an earlier Prepare had succeeded.
    void ExpectRefusedAndSilent() {
        EXPECT_FALSE(session.StartEnabled());
        EXPECT_FALSE(Load());
    }
};

// One way of sharing the 248 blocks between firmware and image pages. The four test program scenes
// come on top of userScenes, so 782 user scenes reach the limit of 786.
struct TransferCase {
    int firmwareBlocks;
    int userScenes;
};

// GoogleTest finds this overload by argument lookup and prints the case in words instead of raw
// bytes when a test fails.
void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.firmwareBlocks << " firmware blocks, " << c.userScenes << " user scenes";
}

class TransferTest : public SessionTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(TransferTest, ControllerAcceptsTheWholeTransfer) {
    // The local blocks hides the fixture's buffer of the same name in this body; Load and Frames
    // still work on the member.
    const auto [blocks, userScenes] = GetParam();
    const auto firmware = MakeFirmwareFile(static_cast<uint8_t>(blocks), static_cast<uint32_t>(blocks + 1));
    WriteBytes(firmwarePath, firmware);
    Project project = MakeProject(userScenes, static_cast<uint32_t>(userScenes));

    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.sceneCount, userScenes + 4);
    EXPECT_EQ(Polish(shown.label), "Zapisanych " + std::to_string(userScenes + 4) + " z 786 scen");
    EXPECT_TRUE(shown.startEnabled);
    EXPECT_TRUE(shown.firmwareRead);
    EXPECT_EQ(Polish(shown.refusal), "");
    EXPECT_TRUE(prompts.shown.empty());
    // Each block not taken by firmware is a 256-byte image page: 88 firmware blocks leave 160
    // pages, or 40960 bytes.
    EXPECT_EQ(session.ImageArea().size(), (248u - blocks) * 256);

    ASSERT_TRUE(Load());
    const auto frames = Frames(249);
    ExpectCarries(Decode(frames), firmware, project);
    EXPECT_TRUE(closingSeen);
}

// The cases sit on the edges of the space: 88 firmware blocks still leave room for 786 scenes, 89
// for 782 (778 + 4), and 247 leave a single page that the four test scenes fill.
INSTANTIATE_TEST_SUITE_P(FirmwareSplits, TransferTest,
                         ::testing::Values(TransferCase{0, 0}, TransferCase{0, 782}, TransferCase{1, 0},
                                           TransferCase{1, 389}, TransferCase{1, 782}, TransferCase{88, 0},
                                           TransferCase{88, 782}, TransferCase{89, 778},
                                           TransferCase{247, 0}),
                         [](const auto& info) {
                             // Names may hold only letters, digits and underscores and must be
                             // unique within the suite; {88, 782} becomes fw88_scenes786.
                             return "fw" + std::to_string(info.param.firmwareBlocks) + "_scenes" +
                                    std::to_string(info.param.userScenes + 4);
                         });

// The controller gets the test program in slot 30, the user's project keeps whatever it had there:
// showing the window leaves nothing to save.
TEST_F(SessionTest, PrepareSendsTheTestProgramButLeavesTheProjectAsItWas) {
    const auto firmware = MakeFirmwareFile(88, 2);
    WriteBytes(firmwarePath, firmware);
    for (const int ownScenesInSlot30 : {0, 3}) {
        SCOPED_TRACE(ownScenesInSlot30);
        Project project = MakeProject(20, 4);
        // With three scenes of its own in slot 30 the project has 23, yet the count must be 24: 20
        // from the other slots and 4 from the test program.
        project.programs[30].scenes.assign(static_cast<size_t>(ownScenesInSlot30),
                                           project.programs[0].scenes[0]);
        const Project before = project;
        const auto shown = session.Prepare(project);
        EXPECT_EQ(shown.sceneCount, 24);  // the test program's 4 in place of the slot's own
        EXPECT_TRUE(project == before);
        ASSERT_TRUE(Load());
        ExpectCarries(Decode(Frames(249)), firmware, project);
    }
}

// The window names the file it read, wherever it came from.
TEST_F(SessionTest, PrepareTellsWhichFirmwareFileItReadAndItsSize) {
    const auto firmware = MakeFirmwareFile(88, 2);
    WriteBytes(firmwarePath, firmware);
    const Project project = MakeProject(2, 1);
    auto shown = session.Prepare(project);
    EXPECT_EQ(shown.firmwarePath, firmwarePath);
    EXPECT_EQ(shown.firmwareSize, firmware.size());

    std::filesystem::remove(firmwarePath);
    const auto picked = (dir / "picked.upg").string();
    // Ten records need 514 + 3860 = 4374 bytes, so a reported 5000 has to be the size of the file
    // itself and not one worked out from its header.
    WriteBytes(picked, MakeFirmwareFile(10, 2, 5000));
    prompts.openAnswers = {picked};
    shown = session.Prepare(project);
    EXPECT_EQ(shown.firmwarePath, picked);
    EXPECT_EQ(shown.firmwareSize, 5000u);

    // The one scripted answer is used up and the default file is still gone, so this showing must
    // clear the path and size left by the previous one.
    shown = session.Prepare(project);  // the dialog cancelled
    EXPECT_EQ(shown.firmwarePath, "");
    EXPECT_EQ(shown.firmwareSize, 0u);
}

// An empty file is accepted and means no firmware at all, unlike a file of 1 to 282 bytes, which
// is a broken header. Preparing a file with 88 blocks first shows that neither its block count nor
// its header bytes survive into the next transfer.
TEST_F(SessionTest, EmptyFirmwareFileAfterAGoodOneSendsOnlyImagePagesAndNoByteOfIt) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 7));
    Project project = MakeProject(20, 1);
    session.Prepare(project);

    WriteBytes(firmwarePath, {});
    EXPECT_TRUE(session.Prepare(project).startEnabled);
    const TransferInputs in = session.Inputs();
    EXPECT_EQ(in.firmwareBlockCount, 0);
    // The OR is zero only if all four header bytes are zero.
    EXPECT_EQ(in.upgByte273 | in.upgByte274 | in.upgByte280 | in.upgByte281, 0);
    ASSERT_TRUE(Load());
    ExpectCarries(Decode(Frames(249)), {}, project);
}

TEST_F(SessionTest, FirmwareFileShorterThanItsHeaderOrRecordsIsRefused) {
    Project project = MakeProject(20, 1);
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 7));
    ASSERT_TRUE(session.Prepare(project).startEnabled);

    // The last record needs its 384 data bytes but not its tail: 514 + 33582 + 384 = 34480, two
    // bytes less than the full 34482 that MakeFirmwareFile writes by default.
    const size_t needed88 = 514 + 386 * 87 + 384;
    struct Case {
        size_t size;
        uint8_t blocks;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {needed88 - 1, 88, "ma 34479 bajtów, a 88 bloków firmware z nagłówka wymaga 34480."},
        {needed88, 88, ""},  // the last record's two tail bytes are never sent
        {282, 0, "ma 282 bajty, a sam nagłówek wymaga 283."},
        {1, 0, "ma 1 bajt, a sam nagłówek wymaga 283."},
        {283, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Prompts add up over the showings; clearing them lets the check below demand exactly one
        // message for this case.
        prompts.shown.clear();
        WriteBytes(firmwarePath, MakeFirmwareFile(c.blocks, 3, c.size));
        const auto shown = session.Prepare(project);
        EXPECT_EQ(shown.startEnabled, *c.message == 0);
        if (*c.message) {
            EXPECT_NE(Polish(shown.refusal).find("Plik firmware „" + firmwarePath + "” jest niekompletny"),
                      std::string::npos)
                << Polish(shown.refusal);
            EXPECT_NE(Polish(shown.refusal).find(c.message), std::string::npos) << Polish(shown.refusal);
            EXPECT_EQ(Polish(prompts.Messages()), std::vector<std::string>{Polish(shown.refusal)});
        }
    }
}

// With no default file and no scripted answer, each showing puts up a message and then a dialog
// that counts as cancelled. The project is still counted, so the label and memory bar are right
// although Start stays off.
TEST_F(SessionTest, WithoutFirmwareFileTheDialogAsksEachTimeAndStartStaysOff) {
    Project project = MakeProject(389, 2);
    for (int showing = 1; showing <= 2; ++showing) {
        const auto shown = session.Prepare(project);
        EXPECT_FALSE(shown.firmwareRead);
        EXPECT_FALSE(shown.startEnabled);
        EXPECT_EQ(Polish(shown.label), "Zapisanych 393 z 786 scen");
        // 389 user scenes and 4 test scenes are 393, half of 786, hence half of the 250-wide bar.
        EXPECT_EQ(ProgrammingSession::MemoryBarWidth(250, shown.sceneCount), 125);
        EXPECT_EQ(prompts.Count("open"), static_cast<size_t>(showing));
    }
    EXPECT_EQ(Polish(prompts.shown[1].text), "Pliki firmware (*.upg)|*.upg");
    EXPECT_EQ(Polish(prompts.shown[1].caption), "Wybierz plik firmware sterownika");
    const std::string missing = "Nie znaleziono pliku „orx-dmx_firmware.upg” w „" + dir.Path().string() +
                                "”.\nWskaż plik firmware w następnym oknie.";
    // One message per showing: cancelling the dialog adds none of its own.
    EXPECT_EQ(Polish(prompts.Messages()), (std::vector<std::string>{missing, missing}));
    ExpectRefusedAndSilent();
    EXPECT_EQ(Polish(session.StartRefusal()), "Nie wybrano pliku firmware.");

    // A chosen file that cannot be read is not a cancelled dialog.
    prompts.openAnswers = {(dir / "missing.upg").string()};
    EXPECT_EQ(Polish(session.Prepare(project).startRefusal), "Nie odczytano pliku firmware.");

    // The dialog's choice is used when the default file is missing.
    const auto other = (dir / "chosen.upg").string();
    WriteBytes(other, MakeFirmwareFile(88, 3));
    prompts.openAnswers = {other};
    EXPECT_TRUE(session.Prepare(project).startEnabled);
    EXPECT_EQ(session.Inputs().firmwareBlockCount, 88);
    EXPECT_EQ(Polish(session.StartRefusal()), "");
}

TEST_F(SessionTest, TheCountSaysWhichScenesAreTheUsersAndWhichTheTestPrograms) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    Project project = MakeProject(8, 2);
    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.userScenes, 8);
    EXPECT_EQ(shown.testScenes, 4);
    EXPECT_EQ(Polish(shown.sceneSplit), "8 scen użytkownika + 4 sceny programu testowego");

    // The Polish noun follows the number: 1 takes "scena", numbers ending in 2 to 4 take "sceny"
    // except those ending in 12 to 14, and the rest take "scen". That is why 21 and 112 go with
    // "scen" but 22 with "sceny".
    const std::pair<int, const char*> forms[] = {
        {0, "0 scen"},    {1, "1 scena"},  {2, "2 sceny"},    {4, "4 sceny"},    {5, "5 scen"},
        {11, "11 scen"},  {12, "12 scen"}, {14, "14 scen"},   {21, "21 scen"},   {22, "22 sceny"},
        {24, "24 sceny"}, {25, "25 scen"}, {101, "101 scen"}, {112, "112 scen"}, {782, "782 sceny"},
    };
    for (auto [count, words] : forms)
        EXPECT_EQ(Polish(SceneSplitText(count, 1)),
                  std::string(words) + " użytkownika + 1 scena programu testowego");

    // The message after a transfer agrees with its number too, and says whose the scenes are.
    const struct {
        // The total and its two parts each choose their own form: 18 + 4 gives "22 sceny" beside
        // "18 scen". With no test scenes the part in brackets is left out.
        int user, test;
        const char* message;
    } messages[] = {
        {1, 0, "Sterownik zaprogramowany: 1 scena."},
        {2, 0, "Sterownik zaprogramowany: 2 sceny."},
        {1, 4, "Sterownik zaprogramowany: 5 scen (1 scena użytkownika + 4 sceny programu testowego)."},
        {8, 4, "Sterownik zaprogramowany: 12 scen (8 scen użytkownika + 4 sceny programu testowego)."},
        {18, 4, "Sterownik zaprogramowany: 22 sceny (18 scen użytkownika + 4 sceny programu testowego)."},
        {20, 4, "Sterownik zaprogramowany: 24 sceny (20 scen użytkownika + 4 sceny programu testowego)."},
        {22, 4, "Sterownik zaprogramowany: 26 scen (22 sceny użytkownika + 4 sceny programu testowego)."},
    };
    for (const auto& m : messages) EXPECT_EQ(Polish(ProgrammedMessage(m.user, m.test)), m.message);
}

TEST_F(SessionTest, MemoryBar) {
    // The width is rounded down, so a used memory of 785 scenes gives 249 (249.68 before rounding)
    // and the bar is full only at 786.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 1}, {393, 125}, {785, 249}, {786, 250}};
    for (auto [scenes, width] : cases)
        EXPECT_EQ(ProgrammingSession::MemoryBarWidth(250, scenes), width) << scenes;
}

TEST_F(SessionTest, TooManyScenesShowsTheOutOfMemoryMessage) {
    WriteBytes(firmwarePath, MakeFirmwareFile(1, 1));
    // 783 + 4 = 787, one scene over the limit. One firmware block leaves plenty of pages, so it is
    // the scene count that refuses here, not the room behind the firmware.
    Project project = MakeProject(783, 1);
    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.sceneCount, 0);
    EXPECT_EQ(Polish(shown.label), "Zapisanych 0 z 786 scen");
    EXPECT_FALSE(shown.startEnabled);
    // This refusal differs from those in RefusalTest: the count falls to 0 and the refusal text
    // stays empty, while startRefusal and the scene split still carry the real numbers.
    EXPECT_EQ(Polish(shown.refusal), "");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "message");
    EXPECT_EQ(Polish(prompts.shown[0].text), "Brak Pamięci\nPokaz ma 787 scen, sterownik mieści 786.");
    EXPECT_EQ(Polish(prompts.shown[0].caption), "Błąd");
    ExpectRefusedAndSilent();
    EXPECT_EQ(Polish(shown.startRefusal), "Za dużo scen: 787, sterownik mieści 786.");
    EXPECT_EQ(Polish(shown.sceneSplit), "783 sceny użytkownika + 4 sceny programu testowego");
}

// An input that is refused although the firmware file can be read and the total number of scenes
// is within 786. The message is a fragment looked for in the refusal text.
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
    // MakeProject fills slots 0 to 3 for the scene counts used here, so resizing slot 4 does not
    // drop scenes, even with 0.
    project.programs[4].scenes.resize(static_cast<size_t>(c.bigSlotScenes));
    const int total = c.userScenes + c.bigSlotScenes + 4;

    const auto shown = session.Prepare(project);
    EXPECT_EQ(shown.sceneCount, total);  // the count is still shown
    EXPECT_EQ(Polish(shown.label), "Zapisanych " + std::to_string(total) + " z 786 scen");
    EXPECT_TRUE(shown.firmwareRead);
    EXPECT_FALSE(shown.startEnabled);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(Polish(prompts.shown[0].caption), "Błąd");
    EXPECT_EQ(Polish(prompts.shown[0].text), Polish(shown.refusal));
    EXPECT_NE(Polish(shown.refusal).find(c.message), std::string::npos) << Polish(shown.refusal);
    // Start says the same, without the closing sentence of the box.
    EXPECT_EQ(Polish(shown.startRefusal) + "\nProgramowanie sterownika jest niemożliwe.",
              Polish(shown.refusal));
    // The firmware file still loads.
    EXPECT_EQ(session.Inputs().firmwareBlockCount, firmware[282]);
    EXPECT_EQ(session.Inputs().upgByte273, firmware[273]);
    ExpectRefusedAndSilent();
}

// Each case goes just past a limit: 248 blocks leave no image page, 256 scenes are one too many
// for a slot, and 779 + 4 = 783 scenes do not fit behind 89 blocks, which leave room for 782. The
// slot with index 4 is called program 5 in the message.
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

// A transfer takes a copy of what it sends: a window shown again meanwhile, even one that refuses its
// new inputs, changes nothing of it; the next Start takes the new inputs, from block 0.
TEST_F(SessionTest, ATransferKeepsWhatItWasStartedWithWhateverIsPreparedAfter) {
    Project first = MakeProject(500, 1);
    const auto firmware = ShowAndStart(88, first);
    Project sent = first;
    sent.programs[30].scenes = ExpectedTestProgram();
    // Ten blocks go out before the session is prepared again, so the two Prepare calls fall in the
    // middle of the transfer; the remaining 239 payloads complete the stream.
    auto frames = Frames(10);

    Project second = MakeProject(30, 2);
    WriteBytes(firmwarePath, MakeFirmwareFile(40, 5));
    ASSERT_TRUE(session.Prepare(second).startEnabled);
    WriteBytes(firmwarePath, MakeFirmwareFile(250, 2));
    EXPECT_FALSE(session.Prepare(second).startEnabled);
    const auto rest = Frames(239);
    frames.insert(frames.end(), rest.begin(), rest.end());
    EXPECT_TRUE(closingSeen);
    // ExpectCarries cannot be used here, because the session's image already belongs to the second
    // project; the stream is compared with the saved first one instead.
    DecodedTransfer decoded = Decode(frames);
    EXPECT_EQ(decoded.firmwareBlockCount, 88);
    EXPECT_EQ(CompareImageWithProject(decoded.imageArea, sent), "");
    // Load clears closingSeen, so it has to come after the check that the first transfer reached
    // its closing frame.
    EXPECT_FALSE(Load());  // the refused inputs never go out

    const auto again = MakeFirmwareFile(40, 5);
    WriteBytes(firmwarePath, again);
    ASSERT_TRUE(session.Prepare(second).startEnabled);
    ASSERT_TRUE(Load());
    ExpectCarries(Decode(Frames(249)), again, second);
}

// The 16 bytes the firmware recognises a block by are the installer's to set; preamble and closing
// frame keep zeros there.
TEST_F(SessionTest, EveryBlockCarriesTheFrameSignatureThatWasSet) {
    FrameSignatureBytes custom{};
    std::string error;
    // Mixed upper and lower case is deliberate: both must parse to the same digits.
    ASSERT_TRUE(ParseFrameSignature("00112233445566778899AaBbCcDdEeFf", custom, error)) << error;
    // Set before the window is shown, so the image is prepared and loaded with the custom
    // signature in place.
    session.SetFrameSignature(custom);
    Project project = MakeProject(50, 3);
    const auto firmware = ShowAndStart(12, project);
    const auto frames = Frames(249);
    // Block f starts at f * 512 in the joined payloads and opens with the signature. The loop
    // stops at 248 because the last payload is the closing frame.
    for (size_t f = 0; f < 248; ++f)
        ASSERT_TRUE(
            std::equal(custom.begin(), custom.end(), frames.begin() + static_cast<std::ptrdiff_t>(f * 512)))
            << f;
    EXPECT_TRUE(std::all_of(frames.end() - 512, frames.end(), [](uint8_t b) { return b == 0; }));
    // The decoder must be given the same custom signature; its default argument would look for the
    // usual one.
    ExpectCarries(Decode(frames, custom), firmware, project);
}

// The settings' value: empty is the usual signature, a good one is used, a bad one refuses every
// transfer with the reason until it is mended.
TEST_F(SessionTest, TheFrameSignatureSettingIsUsedOrRefusesEveryTransfer) {
    Project project = MakeProject(5, 1);
    WriteBytes(firmwarePath, MakeFirmwareFile(3, 1));
    session.UseFrameSignatureSetting("00112233445566778899aabbccddeeff");
    EXPECT_TRUE(session.Prepare(project).startEnabled);
    EXPECT_EQ(FrameSignatureHex(session.FrameSignature()), "00112233445566778899aabbccddeeff");

    // Four digits are too few. The refusal quotes the value, so the user can find it in the
    // settings file, and the firmware file and project stay the same as in the accepted showings
    // around it.
    session.UseFrameSignatureSetting("0011");
    const auto shown = session.Prepare(project);
    EXPECT_FALSE(shown.startEnabled);
    EXPECT_NE(
        Polish(shown.refusal).find("Ustawienie frameSignature w pliku ustawień jest nieprawidłowe: „0011”."),
        std::string::npos)
        << Polish(shown.refusal);
    EXPECT_FALSE(Load());

    session.UseFrameSignatureSetting("");
    EXPECT_TRUE(session.Prepare(project).startEnabled);
    EXPECT_EQ(session.FrameSignature(), DefaultFrameSignature);
}

// The parser itself refuses an empty text; taking empty as the default signature is left to
// UseFrameSignatureSetting. Positions in the errors count from 1, so the x of a 0x prefix is
// character 2.
TEST(FrameSignature, IsThirtyTwoHexDigitsAndNothingElse) {
    struct Case {
        const char* text;
        const char* error;  // part of the refusal; empty: accepted
    };
    const Case cases[] = {
        {"4f52582d444d582d55504c4f41443031", ""},
        {"4F52582D444D582D55504C4F41443031", ""},
        {"4f52582d444d582d55504c4f4144303", "32 hex digits (16 bytes), not 31 characters"},
        {"4f52582d444d582d55504c4f414430311", "not 33 characters"},
        {"", "not 0 characters"},
        {"4f52582d444d582d55504c4f4144303g", "character 32 is not one"},
        {"0x52582d444d582d55504c4f41443031", "character 2 is not one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FrameSignatureBytes signature = DefaultFrameSignature;
        // Changing the first byte makes both outcomes visible: an accepted text must overwrite it
        // to equal the default, and a refused one must leave it as it was.
        signature[0] = 0xEE;
        const FrameSignatureBytes before = signature;
        std::string error;
        const bool ok = ParseFrameSignature(c.text, signature, error);
        EXPECT_EQ(ok, *c.error == 0);
        if (ok) {
            EXPECT_EQ(signature, DefaultFrameSignature);
            EXPECT_EQ(FrameSignatureHex(signature), "4f52582d444d582d55504c4f41443031");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_EQ(signature, before);
        }
    }
}

}  // namespace
}  // namespace zeridud

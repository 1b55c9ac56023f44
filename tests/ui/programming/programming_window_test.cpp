#include "ui/programming/programming_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/application.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "current_dir.h"
#include "dmx/dmx_output.h"
#include "dmx/fake_dmx_driver.h"
#include "modal_click.h"
#include "platform/scripted_prompts.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

constexpr int NoFirmwareFile = -1;

// The window over its session and an output cycle whose timer never runs: Start only switches the
// cycle's mode, which is what the window is responsible for.
class ProgrammingWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string firmwarePath = (dir / "orx-dmx_firmware.upg").string();
    ScriptedPrompts prompts;
    ProgrammingSession session{prompts, firmwarePath};
    EditState edit;
    DmxOutput output{MakeDmxDriver((dir / "trace.txt").string()), edit, prompts};
    ProgrammingWindow window{session, edit.project, &output.Cycle()};

    void SetUp() override { output.BeginPreview(); }

    // Every showing runs PrepareTransfer.
    void Show() {
        window.hide();
        window.show();
    }
    int BarWidth() const { return window.memoryUsedBar->isHidden() ? 0 : window.memoryUsedBar->width(); }
    void PressStart() { QTest::mouseClick(window.startButton, Qt::LeftButton); }
    bool Programming() { return output.Cycle().previewMode == 0; }
};

struct WindowCase {
    const char* name;
    int userScenes;
    int firmwareBlocks;  // NoFirmwareFile: none in the folder, the dialog is cancelled
    const char* label;
    int bar;
    bool start;
    const char* message;  // part of the one message box shown, empty for none
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ProgrammingWindowCases : public ProgrammingWindowTest,
                               public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ProgrammingWindowCases, CountBarStartAndMessages) {
    const WindowCase& c = GetParam();
    if (c.firmwareBlocks != NoFirmwareFile)
        WriteBytes(firmwarePath, MakeFirmwareFile(static_cast<uint8_t>(c.firmwareBlocks), 3));
    edit.project = MakeProject(c.userScenes, 7);

    Show();
    EXPECT_EQ(window.sceneCountLabel->text().toStdString(), c.label);
    EXPECT_EQ(BarWidth(), c.bar);
    EXPECT_EQ(window.memoryUsedBar->x(), window.memoryBar->x());
    EXPECT_EQ(window.memoryBar->width(), 250);
    EXPECT_EQ(window.startButton->isEnabled(), c.start);
    EXPECT_EQ(prompts.Count("open"), c.firmwareBlocks == NoFirmwareFile ? 1u : 0u);
    const auto messages = prompts.Messages();
    if (*c.message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_EQ(prompts.shown.back().caption, "Error");
    } else {
        EXPECT_TRUE(messages.empty()) << messages[0];
    }

    // A disabled Start leaves the output in preview mode.
    PressStart();
    EXPECT_EQ(Programming(), c.start);
    EXPECT_EQ(session.TransferStateValue(), c.start ? TransferRunning : TransferNeverStarted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgrammingWindowCases,
    ::testing::Values(
        WindowCase{"onlyTheTestProgram", 0, 88, "Zapisanych 4 z 786 scen", 1, true, ""},
        WindowCase{"halfFull", 389, 88, "Zapisanych 393 z 786 scen", 125, true, ""},
        WindowCase{"full", 782, 88, "Zapisanych 786 z 786 scen", 250, true, ""},
        WindowCase{"overCapacity", 783, 88, "Zapisanych 0 z 786 scen", 0, false, "Brak Pamięci"},
        WindowCase{"noFirmwareFile", 0, NoFirmwareFile, "Zapisanych 4 z 786 scen", 1, false, ""},
        WindowCase{"fullWithoutFirmwareFile", 782, NoFirmwareFile, "Zapisanych 786 z 786 scen", 250, false,
                   ""},
        WindowCase{"firmwareBlockCount248", 0, 248, "Zapisanych 4 z 786 scen", 1, false,
                   "liczba bloków firmware (248)"},
        WindowCase{"noRoomBehind247FirmwareBlocks", 1, 247, "Zapisanych 5 z 786 scen", 1, false,
                   "Liczba scen: 5, miejsce na: 4."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgrammingWindowTest, OverCapacityShowsTheOutOfMemoryMessageExactly) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(783, 7);
    Show();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "message");
    EXPECT_EQ(prompts.shown[0].text, "Brak Pamięci\nPokaz ma 787 scen, sterownik mieści 786.");
    EXPECT_EQ(prompts.shown[0].caption, "Error");
}

TEST_F(ProgrammingWindowTest, DialogOnlyWhileTheDefaultFileIsMissing) {
    edit.project = MakeProject(10, 1);
    Show();
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Firmware files (*.upg)|*.upg");
    EXPECT_FALSE(window.startButton->isEnabled());

    // Asked again on the next showing; the chosen file enables Start.
    const auto chosen = (dir / "chosen.upg").string();
    WriteBytes(chosen, MakeFirmwareFile(40, 2));
    prompts.openAnswers = {chosen};
    Show();
    EXPECT_EQ(prompts.Count("open"), 2u);
    EXPECT_TRUE(window.startButton->isEnabled());
    EXPECT_EQ(session.Inputs().firmwareBlockCount, 40);

    // With the default file in place the dialog stays away, and the file is read anew.
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    Show();
    Show();
    EXPECT_EQ(prompts.Count("open"), 2u);
    EXPECT_TRUE(window.startButton->isEnabled());
    EXPECT_EQ(session.Inputs().firmwareBlockCount, 88);
    EXPECT_TRUE(prompts.Messages().empty());
}

// Start, then the output's ticks run here by hand; the window says how the transfer ended.
TEST(ProgrammingWindowOutcome, SaysWhetherTheControllerWasProgrammed) {
    struct Case {
        int64_t loseAfterFrames;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {-1, "Sterownik zaprogramowany: 14 scen.", "Programowanie"},
        {60,
         "Utracono połączenie z konwerterem USB->DMX po wysłaniu 49 z 248 bloków.\n"
         "Sterownik nie jest zaprogramowany.",
         "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        WriteBytes(dir / "fw.upg", MakeFirmwareFile(10, 3));
        ScriptedPrompts prompts;
        ProgrammingSession session{prompts, (dir / "fw.upg").string()};
        EditState edit;
        edit.project = MakeProject(10, 1);
        auto driver = std::make_unique<test::FakeDmxDriver>();
        driver->loseAfterFrames = c.loseAfterFrames;
        DmxOutput output{std::move(driver), edit, prompts};
        output.Cycle().SetTransferPort(&session);
        ProgrammingWindow window{session, edit.project, &output.Cycle()};
        output.BeginPreview();
        ASSERT_TRUE(output.OpenAndConfigure());
        window.show();
        ASSERT_TRUE(window.startButton->isEnabled());
        EXPECT_FALSE(window.flickerWarning->text().isEmpty());

        QTest::mouseClick(window.startButton, Qt::LeftButton);
        EXPECT_FALSE(window.startButton->isEnabled());  // one transfer at a time
        for (int t = 0; t < 1500; ++t) output.Cycle().OnOutputTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.progressLabel->text().isEmpty(); }, 2000));
        if (c.loseAfterFrames < 0) {
            EXPECT_TRUE(window.progressLabel->text().contains(QString::fromUtf8("pozostało")));
        }
        for (int t = 0; t < 1500; ++t) output.Cycle().OnOutputTick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.Messages().empty(); }, 2000));
        EXPECT_EQ(prompts.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(prompts.shown.back().caption, c.caption);
        EXPECT_TRUE(window.startButton->isEnabled());  // to try again
        output.Close();
    }
}

TEST_F(ProgrammingWindowTest, StartWaitsForAConverterAndSaysWhy) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(10, 1);
    ProgrammingWindow::Readiness output{false, "Brak konwertera USB->DMX."};
    window.SetOutputReadiness([&] { return output; });
    Show();
    EXPECT_FALSE(window.startButton->isEnabled());
    EXPECT_EQ(window.progressLabel->text().toStdString(), "Brak konwertera USB->DMX.");
    PressStart();
    EXPECT_FALSE(Programming());

    output = {true, ""};  // plugged in while the window is open
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.startButton->isEnabled(); }, 3000));
    EXPECT_TRUE(window.progressLabel->text().isEmpty());
}

// What a "Programuj" click showed, read while the modal window is open and then closed.
struct ModalShowing {
    bool visible = false;
    bool modal = false;
    std::string label;
    bool start = false;
};

ModalShowing ClickProgramuj(Application& app) {
    ModalShowing seen;
    ClickOpeningModal(app.mainWindow->programButton, app.programmingWindow.get(), [&] {
        seen.visible = app.programmingWindow->isVisible();
        seen.modal = app.programmingWindow->isModal();
        seen.label = app.programmingWindow->sceneCountLabel->text().toStdString();
        seen.start = app.programmingWindow->startButton->isEnabled();
    });
    return seen;
}

// The application's session looks for the firmware file by its plain name, in the current directory.
TEST(ProgrammingWindowInApplication, ProgramujLooksForTheFirmwareFileInTheCurrentDirectory) {
    TempDir dir;
    CurrentDir cwd(dir.Path());
    ScriptedPrompts prompts;
    Application app(prompts, (dir / "trace.txt").string());
    app.mainWindow->show();

    ModalShowing seen = ClickProgramuj(app);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.label, "Zapisanych 4 z 786 scen");
    EXPECT_FALSE(seen.start);
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_FALSE(app.programmingWindow->isVisible());

    WriteBytes(dir / "orx-dmx_firmware.upg", MakeFirmwareFile(88, 3));
    seen = ClickProgramuj(app);
    EXPECT_TRUE(seen.start);
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
}  // namespace zeridud

#include "ui/programming/programming_window.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/application.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "controller/transfer.h"
#include "current_dir.h"
#include "dmx/dmx_output.h"
#include "dmx/fake_chip.h"
#include "modal_click.h"
#include "platform/scripted_prompts.h"
#include "platform/ticker.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/programming/programming_window_widgets.h"
#include "ui/widgets/event_loop_hand_over.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

constexpr int NoFirmwareFile = -1;
constexpr int PreambleFrames = OutputSchedule::PreambleFrames;

// The window over its session and a transfer on an output whose ticks run only when a test runs
// them, on a device that writes every packet at once: a whole transfer takes milliseconds.
class ProgrammingWindowTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string firmwarePath = (dir / "orx-dmx_firmware.upg").string();
    ScriptedPrompts prompts;
    ProgrammingSession session{prompts, firmwarePath};
    EditState edit;
    std::unique_ptr<test::FakeDevice> ownedDevice = std::make_unique<test::FakeDevice>();
    test::FakeDevice& device = *ownedDevice;
    std::unique_ptr<ManualTicker> ownedTicker = std::make_unique<ManualTicker>();
    ManualTicker& ticker = *ownedTicker;
    DmxOutput output{std::move(ownedDevice), edit, prompts, std::move(ownedTicker)};
    Transfer transfer{session, output, &edit.Feed()};
    ProgrammingWindow window{session, &transfer, edit.project, edit.Feed()};
    const test::ProgrammingWindowWidgets ui{window};
    EventLoopHandOver handOver{edit.Feed()};

    void SetUp() override {
        output.BeginPreview();
        output.StartTimer();
        output.OpenAndConfigure();
    }

    // Every showing runs PrepareTransfer.
    void Show() {
        window.hide();
        window.show();
    }
    int BarWidth() const { return ui.memoryUsedBar->isHidden() ? 0 : ui.memoryUsedBar->width(); }
    void PressStart() { QTest::mouseClick(ui.startButton, Qt::LeftButton); }
    bool Programming() const { return output.Writer().Snapshot().mode == OutputMode::Programming; }
    // What the device settles reaches the window through its event queue, so the test lets the event
    // loop run.
    bool WaitForMessages(size_t count) {
        return QTest::qWaitFor([&] { return Polish(prompts.Messages()).size() >= count; }, 3000);
    }
};

struct WindowCase {
    const char* name;
    int userScenes;
    int firmwareBlocks;  // NoFirmwareFile: none in the folder, the dialog is cancelled
    const char* label;
    int bar;
    bool start;
    const char* message;             // part of the one message box shown, empty for none
    const char* reason;              // beside Start while it is off: the start of the line
    const char* userWords = "scen";  // after the number of the user's scenes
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
    EXPECT_EQ(ui.sceneCountLabel->text().toStdString(), std::string(c.label) + "\n" +
                                                            std::to_string(c.userScenes) + " " + c.userWords +
                                                            " użytkownika\n+ 4 sceny programu testowego");
    EXPECT_EQ(BarWidth(), c.bar);
    EXPECT_EQ(ui.memoryUsedBar->x(), ui.memoryBar->x());
    EXPECT_EQ(ui.memoryBar->width(), 250);
    EXPECT_EQ(ui.startButton->isEnabled(), c.start);
    EXPECT_TRUE(ui.signatureLabel->isHidden());  // the usual signature is not worth a line
    EXPECT_EQ(prompts.Count("open"), c.firmwareBlocks == NoFirmwareFile ? 1u : 0u);
    const auto messages = Polish(prompts.Messages());
    if (*c.message) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        const auto box = std::find_if(prompts.shown.begin(), prompts.shown.end(),
                                      [](const auto& shown) { return shown.kind == "message"; });
        EXPECT_EQ(Polish(box->caption), "Błąd");
    } else {
        EXPECT_TRUE(messages.empty()) << messages[0];
    }

    const QString reason = ui.progressLabel->text();
    if (c.start)
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    else
        EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();

    // A disabled Start leaves the output in preview mode.
    PressStart();
    EXPECT_EQ(Programming(), c.start);
    EXPECT_EQ(transfer.Progress().stage, c.start ? TransferStage::Preparing : TransferStage::Idle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgrammingWindowCases,
    ::testing::Values(
        WindowCase{"onlyTheTestProgram", 0, 88, "Zapisanych 4 z 786 scen", 1, true, "", ""},
        WindowCase{"halfFull", 389, 88, "Zapisanych 393 z 786 scen", 125, true, "", ""},
        WindowCase{"full", 782, 88, "Zapisanych 786 z 786 scen", 250, true, "", "", "sceny"},
        WindowCase{"overCapacity", 783, 88, "Zapisanych 0 z 786 scen", 0, false, "Brak Pamięci",
                   "Za dużo scen: 787, sterownik mieści 786.", "sceny"},
        WindowCase{"noFirmwareFile", 0, NoFirmwareFile, "Zapisanych 4 z 786 scen", 1, false,
                   "Nie znaleziono pliku „orx-dmx_firmware.upg”", "Nie wybrano pliku firmware."},
        WindowCase{"fullWithoutFirmwareFile", 782, NoFirmwareFile, "Zapisanych 786 z 786 scen", 250, false,
                   "Nie znaleziono pliku „orx-dmx_firmware.upg”", "Nie wybrano pliku firmware.", "sceny"},
        WindowCase{"firmwareBlockCount248", 0, 248, "Zapisanych 4 z 786 scen", 1, false,
                   "liczba bloków firmware (248)", "Plik firmware jest nieprawidłowy"},
        WindowCase{"noRoomBehind247FirmwareBlocks", 1, 247, "Zapisanych 5 z 786 scen", 1, false,
                   "Liczba scen: 5, miejsce na: 4.", "Pokaz nie mieści się w pamięci", "scena"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgrammingWindowTest, OverCapacityShowsTheOutOfMemoryMessageExactly) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(783, 7);
    Show();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, "message");
    EXPECT_EQ(Polish(prompts.shown[0].text), "Brak Pamięci\nPokaz ma 787 scen, sterownik mieści 786.");
    EXPECT_EQ(Polish(prompts.shown[0].caption), "Błąd");
}

TEST_F(ProgrammingWindowTest, DialogOnlyWhileTheDefaultFileIsMissing) {
    edit.project = MakeProject(10, 1);
    Show();
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_EQ(Polish(prompts.shown[1].text), "Pliki firmware (*.upg)|*.upg");
    EXPECT_EQ(Polish(prompts.shown[1].caption), "Wybierz plik firmware sterownika");
    EXPECT_FALSE(ui.startButton->isEnabled());
    EXPECT_EQ(ui.progressLabel->text().toStdString(), "Nie wybrano pliku firmware.");

    // Asked again on the next showing; the chosen file enables Start.
    const auto chosen = (dir / "chosen.upg").string();
    WriteBytes(chosen, MakeFirmwareFile(40, 2));
    prompts.openAnswers = {chosen};
    Show();
    EXPECT_EQ(prompts.Count("open"), 2u);
    EXPECT_TRUE(ui.startButton->isEnabled());
    EXPECT_TRUE(ui.progressLabel->text().isEmpty());
    EXPECT_EQ(session.Inputs().firmwareBlockCount, 40);

    // With the default file in place the dialog stays away, and the file is read anew.
    const size_t messages = Polish(prompts.Messages()).size();
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    Show();
    Show();
    EXPECT_EQ(prompts.Count("open"), 2u);
    EXPECT_TRUE(ui.startButton->isEnabled());
    EXPECT_EQ(session.Inputs().firmwareBlockCount, 88);
    EXPECT_EQ(Polish(prompts.Messages()).size(), messages);
}

// The window names the file the controller gets: its name, its size and its folder, whole for a
// screen reader and in the tooltip.
TEST_F(ProgrammingWindowTest, TheFirmwareFileIsNamedWithItsSizeAndFolder) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3, 40000));
    edit.project = MakeProject(10, 1);
    Show();
    const QString folder = QString::fromStdString(dir.Path().string());
    // Grouped as the editor's language groups thousands.
    const QString size = QLocale().toString(40000) + QString::fromUtf8(" bajtów");
    const QString whole = QString::fromUtf8("Firmware: orx-dmx_firmware.upg (%1) w %2").arg(size, folder);
    EXPECT_EQ(ui.firmwareLabel->accessibleDescription(), whole);
    EXPECT_EQ(ui.firmwareLabel->toolTip(), whole);
    EXPECT_FALSE(ui.firmwareLabel->accessibleName().isEmpty());
    // A short folder shows whole, on the line under the name.
    EXPECT_EQ(ui.firmwareLabel->text(),
              QString::fromUtf8("Firmware: orx-dmx_firmware.upg (%1)\nw %2").arg(size, folder));
    EXPECT_TRUE(window.rect().contains(ui.firmwareLabel->geometry()));
    EXPECT_FALSE(ui.firmwareLabel->geometry().intersects(ui.sceneCountLabel->geometry()));

    // One picked in the dialog is named as well; none read, none named.
    std::filesystem::remove(firmwarePath);
    const auto picked = (dir / "klub.upg").string();
    WriteBytes(picked, MakeFirmwareFile(40, 2, 1));
    prompts.openAnswers = {picked};
    Show();
    EXPECT_EQ(ui.firmwareLabel->accessibleDescription(),
              QString::fromUtf8("Firmware: klub.upg (1 bajt) w %1").arg(folder));
    Show();
    EXPECT_EQ(ui.firmwareLabel->text(), QString::fromUtf8("Firmware: nie wczytano pliku"));
}

double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The count sits on the window's own dark grey, in light text, under the memory bar and clear of it
// and of the progress bar, with room for both of its lines.
TEST_F(ProgrammingWindowTest, TheCountIsReadableAndClearOfTheBars) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(8, 7);
    Show();
    QLabel* label = ui.sceneCountLabel;
    EXPECT_EQ(label->text().toStdString(),
              "Zapisanych 12 z 786 scen\n8 scen użytkownika\n+ 4 sceny programu testowego");

    const QRect box = label->geometry();
    EXPECT_TRUE(window.rect().contains(box));
    for (const QWidget* bar : {static_cast<QWidget*>(ui.memoryBar), static_cast<QWidget*>(ui.memoryUsedBar),
                               static_cast<QWidget*>(ui.progressBar), static_cast<QWidget*>(ui.startButton)})
        EXPECT_FALSE(box.intersects(bar->geometry())) << bar->metaObject()->className();
    const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, box.width(), 1000),
                                                         Qt::AlignHCenter | Qt::TextWordWrap, label->text());
    EXPECT_LE(text.height(), box.height());

    label->ensurePolished();
    EXPECT_FALSE(label->autoFillBackground());
    const QColor ink = label->palette().color(label->foregroundRole());
    const QColor ground = window.palette().color(QPalette::Window);
    const double contrast = (Luminance(ink) + 0.05) / (Luminance(ground) + 0.05);
    EXPECT_GE(contrast, 7.0) << ink.name().toStdString() << " on " << ground.name().toStdString();
}

// Blocks for a controller whose firmware looks for other bytes: the window says which, each showing.
TEST_F(ProgrammingWindowTest, AnotherFrameSignatureIsShown) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(10, 1);
    FrameSignatureBytes other = DefaultFrameSignature;
    other[15] = 0xA7;
    session.SetFrameSignature(other);
    Show();
    EXPECT_FALSE(ui.signatureLabel->isHidden());
    EXPECT_EQ(ui.signatureLabel->text().toStdString(), "Sygnatura bloków: " + FrameSignatureHex(other));
    session.SetFrameSignature(DefaultFrameSignature);
    Show();
    EXPECT_TRUE(ui.signatureLabel->isHidden());
}

struct OutcomeCase {
    const char* name;
    uint64_t failPacket;  // the packet whose write fails, the first preamble frame being 1; 0: none
    const char* message;
    const char* caption;
    int bar;  // where the progress bar stays
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class ProgrammingWindowOutcome : public ProgrammingWindowTest,
                                 public ::testing::WithParamInterface<OutcomeCase> {};

// Start, then the output's ticks run here by hand while the window follows what the device wrote and
// says how the transfer ended. After a loss Start waits for the output to come back, then works.
TEST_P(ProgrammingWindowOutcome, SaysWhetherTheControllerWasProgrammed) {
    const OutcomeCase& c = GetParam();
    WriteBytes(firmwarePath, MakeFirmwareFile(10, 3));
    edit.project = MakeProject(10, 1);
    ticker.Tick(40);  // preview frames first: the transfer counts from its own first packet
    Show();
    ASSERT_TRUE(ui.startButton->isEnabled());
    EXPECT_FALSE(ui.flickerWarning->text().isEmpty());

    const uint64_t before = device.Handed();
    if (c.failPacket != 0) device.failPacket = before + c.failPacket;
    // The device falls behind after 30 blocks: the bar stays at what it wrote, not at what it was given.
    device.writeLimit = before + PreambleFrames + 30;
    PressStart();
    EXPECT_FALSE(ui.startButton->isEnabled());  // one transfer at a time
    ticker.Tick(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.progressBar->value() == 30; }, 3000));
    EXPECT_EQ(ui.progressLabel->text().toStdString(), "12%, pozostało 10 s");
    EXPECT_GT(device.Handed(), device.Written());
    EXPECT_TRUE(Polish(prompts.Messages()).empty());

    device.writeLimit = std::numeric_limits<uint64_t>::max();
    ticker.Tick(3000);
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(Polish(prompts.Messages()), std::vector<std::string>{c.message});
    EXPECT_EQ(Polish(prompts.shown.back().caption), c.caption);
    EXPECT_EQ(ui.progressBar->value(), c.bar);
    if (c.failPacket == 0) {
        EXPECT_TRUE(ui.startButton->isEnabled());  // the next controller
        QTest::qWait(600);                         // a readiness check or two later, still there
        EXPECT_EQ(ui.progressLabel->text().toStdString(), "Gotowe.");
        return;
    }

    // The converter is gone: Start says so until the output's poll finds it back.
    EXPECT_FALSE(ui.startButton->isEnabled());
    EXPECT_EQ(ui.progressLabel->text().toStdString(), "Utracono połączenie z konwerterem USB->DMX.");
    EXPECT_EQ(
        ui.progressLabel->toolTip().toStdString().rfind("Utracono połączenie z konwerterem USB->DMX.\n", 0),
        0u);
    output.Poll();          // closes the lost converter and tells the user
    device.failPacket = 0;  // plugged in again
    output.Poll();          // opens it again
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.startButton->isEnabled(); }, 3000));
    EXPECT_TRUE(ui.progressLabel->text().isEmpty());
    PressStart();
    ticker.Tick(3000);
    ASSERT_TRUE(WaitForMessages(3));
    EXPECT_EQ(Polish(prompts.Messages())[1].rfind("Utracono połączenie z konwerterem USB->DMX.", 0), 0u);
    EXPECT_EQ(Polish(prompts.Messages())[2],
              "Sterownik zaprogramowany: 14 scen (10 scen użytkownika + 4 sceny programu testowego).");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgrammingWindowOutcome,
    ::testing::Values(
        OutcomeCase{"programmed", 0,
                    "Sterownik zaprogramowany: 14 scen (10 scen użytkownika + 4 sceny programu testowego).",
                    "Programowanie", 0},
        OutcomeCase{"lostAfter49Blocks", PreambleFrames + 49 + 1,
                    "Utracono połączenie z konwerterem USB->DMX po wysłaniu 49 z 248 bloków.\n"
                    "Sterownik nie jest zaprogramowany.",
                    "Błąd", 49},
        // Every block went out, but without the closing frame the controller does not take them.
        OutcomeCase{"closingFrameNotWritten", PreambleFrames + 248 + 1,
                    "Utracono połączenie z konwerterem USB->DMX po wysłaniu 248 z 248 bloków.\n"
                    "Sterownik nie jest zaprogramowany.",
                    "Błąd", 248}),
    [](const auto& info) { return std::string(info.param.name); });

// The window over an output that found no converter when it opened.
class ProgrammingWindowWithoutConverter : public ProgrammingWindowTest {
protected:
    void SetUp() override {
        device.openStatus = DmxDeviceNotFound;
        ProgrammingWindowTest::SetUp();
    }
};

TEST_F(ProgrammingWindowWithoutConverter, StartWaitsForAConverterAndSaysWhy) {
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(10, 1);
    Show();
    EXPECT_FALSE(ui.startButton->isEnabled());
    // The label takes one line under the button; the whole reason is in its tooltip.
    EXPECT_EQ(ui.progressLabel->text().toStdString(), "Brak połączenia z konwerterem USB->DMX");
    EXPECT_EQ(ui.progressLabel->toolTip().toStdString(),
              "Brak połączenia z konwerterem USB->DMX\nNie znaleziono konwertera: podłącz go do portu USB.");
    PressStart();
    EXPECT_FALSE(Programming());

    device.openStatus = DmxOk;  // plugged in while the window is open
    output.Poll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.startButton->isEnabled(); }, 3000));
    EXPECT_TRUE(ui.progressLabel->text().isEmpty());
    PressStart();
    EXPECT_TRUE(Programming());
}

// A lost recording names its file and the reason: more than the line under the button holds. The line
// shows what fits, never text cut off at the label's edge, and the tooltip the whole reason.
TEST_F(ProgrammingWindowTest, ALongReasonFitsItsLineAndIsWholeInTheTooltip) {
    device.kind = DmxOutputKind::Recorder;
    device.error =
        "trace write failed: No space left on device (/srv/venues/klub-pod-lipami/2026-12-15/trace.txt)";
    device.failPacket = device.Handed() + 1;
    ticker.Tick(10);
    output.Poll();  // sees the loss and its reason
    WriteBytes(firmwarePath, MakeFirmwareFile(88, 3));
    edit.project = MakeProject(10, 1);
    Show();
    const QString shown = ui.progressLabel->text();
    EXPECT_LE(ui.progressLabel->fontMetrics().horizontalAdvance(shown), ui.progressLabel->width());
    EXPECT_TRUE(shown.startsWith("Zapis wyjścia DMX do pliku"))
        << shown.toStdString() << " / " << ui.progressLabel->toolTip().toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_NE(ui.progressLabel->toolTip().toStdString().find(device.error), std::string::npos)
        << ui.progressLabel->toolTip().toStdString();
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
    ClickOpeningModal(test::MainWindowWidgets(app.Main()).programButton, &app.ProgrammingDialog(), [&] {
        seen.visible = app.ProgrammingDialog().isVisible();
        seen.modal = app.ProgrammingDialog().isModal();
        seen.label =
            test::ProgrammingWindowWidgets(app.ProgrammingDialog()).sceneCountLabel->text().toStdString();
        seen.start = test::ProgrammingWindowWidgets(app.ProgrammingDialog()).startButton->isEnabled();
    });
    return seen;
}

// The application's session looks for the firmware file by its plain name, in the current directory.
TEST(ProgrammingWindowInApplication, ProgramujLooksForTheFirmwareFileInTheCurrentDirectory) {
    TempDir dir;
    CurrentDir cwd(dir.Path());
    ScriptedPrompts prompts;
    Application app(prompts, (dir / "trace.txt").string());
    app.Main().show();

    ModalShowing seen = ClickProgramuj(app);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.label, "Zapisanych 4 z 786 scen\n0 scen użytkownika\n+ 4 sceny programu testowego");
    EXPECT_FALSE(seen.start);
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_FALSE(app.ProgrammingDialog().isVisible());

    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_EQ(Polish(prompts.Messages())[0], "Nie znaleziono pliku „orx-dmx_firmware.upg” w „" +
                                                 std::filesystem::current_path().string() +
                                                 "”.\nWskaż plik firmware w następnym oknie.");

    WriteBytes(dir / "orx-dmx_firmware.upg", MakeFirmwareFile(88, 3));
    seen = ClickProgramuj(app);
    EXPECT_TRUE(seen.start);
    EXPECT_EQ(prompts.Count("open"), 1u);
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
}

// A venue whose firmware file has another name is asked for it once: the editor keeps the file picked
// for the folder in its settings, also for its next run, and other folders are asked for theirs.
TEST(ProgrammingWindowInApplication, TheFirmwareFilePickedForAFolderIsUsedThereNextTime) {
    TempDir venue;
    TempDir otherVenue;
    TempDir files;
    const std::string picked = (files / "klub-2024.upg").string();
    WriteBytes(picked, MakeFirmwareFile(88, 3));
    ScriptedPrompts prompts;
    {
        CurrentDir cwd(venue.Path());
        Application app(prompts, (venue / "trace.txt").string());
        app.Main().show();
        prompts.openAnswers = {picked};
        EXPECT_TRUE(ClickProgramuj(app).start);
        EXPECT_EQ(prompts.Count("open"), 1u);
        EXPECT_TRUE(ClickProgramuj(app).start);
        EXPECT_EQ(prompts.Count("open"), 1u);
    }
    {
        CurrentDir cwd(venue.Path());
        Application app(prompts, (venue / "trace.txt").string());
        app.Main().show();
        const size_t shown = prompts.shown.size();
        EXPECT_TRUE(ClickProgramuj(app).start);
        EXPECT_EQ(prompts.shown.size(), shown);  // no message, no dialog
        EXPECT_NE(test::ProgrammingWindowWidgets(app.ProgrammingDialog())
                      .firmwareLabel->accessibleDescription()
                      .indexOf("klub-2024.upg"),
                  -1);
    }
    {
        CurrentDir cwd(otherVenue.Path());
        Application app(prompts, (otherVenue / "trace.txt").string());
        app.Main().show();
        EXPECT_FALSE(ClickProgramuj(app).start);
        EXPECT_EQ(prompts.Count("open"), 2u);
    }
}

}  // namespace
}  // namespace zeridud

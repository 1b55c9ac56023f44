#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <functional>
#include <regex>

#include "app/application.h"
#include "controller/controller_decoder.h"
#include "controller/frame_signature.h"
#include "controller/programming_fixtures.h"
#include "current_dir.h"
#include "dmx/converter_device.h"
#include "files/project_file.h"
#include "modal_click.h"
#include "platform/scripted_prompts.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/programming/programming_window_widgets.h"
#include "wire_trace.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

// Only keeps a broken build from hanging; a transfer on the real timer takes about 12 s.
constexpr int WaitLimitMs = 120000;
constexpr size_t PayloadSize = 512;

// The bar follows the blocks the converter took, polled ten times a second: it only rises, shows the
// last block and then empties. A transfer of 12 s moves it many times, not once at the end.
void ExpectBarFollowedTheTransfer(const std::vector<int>& progress) {
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(progress[progress.size() - 2], 248);
    EXPECT_TRUE(std::adjacent_find(progress.begin(), progress.end() - 1, std::greater_equal<int>()) ==
                progress.end() - 1);
    EXPECT_GT(progress.size(), 20u);
}

// The frames of the transfer: from the first preamble frame to the closing frame.
std::vector<std::vector<uint8_t>> TransferFrames(const std::vector<std::vector<uint8_t>>& frames) {
    auto first = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.size() == 513; });
    auto last = std::find_if(first, frames.end(), [](const auto& f) { return f.size() != 513; });
    return {first, last};
}

// The whole editor on the recording converter, in a folder of its own that holds the working file and
// the firmware file under their plain names, as the user's folder would. The output runs on its real
// timer, or (ApplicationProgrammingOnManualTicks) on ticks the test gives while the window's own
// timers run.
class ApplicationProgrammingTest : public ::testing::Test {
protected:
    TempDir dir;
    CurrentDir cwd{dir.Path()};
    ScriptedPrompts prompts;
    Project project = MakeProject(37, 5);
    std::unique_ptr<Application> app;
    ProgrammingWindow* window = nullptr;
    bool manualTicks = false;
    ManualTicker* ticker = nullptr;
    std::vector<int> progress;  // every value the progress bar took

    void SetUp() override {
        WriteBytes(dir / "config.led", EncodeProject(project));
        WriteBytes(dir / "orx-dmx_firmware.upg", MakeFirmwareFile(88, 9));
        const std::string trace = (dir / "trace.txt").string();
        if (manualTicks) {
            auto manual = std::make_unique<ManualTicker>();
            ticker = manual.get();
            // No waiting for the line either: the frames go out as fast as the ticks come.
            app = std::make_unique<Application>(prompts, OutputChoice{.tracePath = trace}, "config.led",
                                                MakeConverterDevice(trace, ConverterDevice::LineTiming::None),
                                                std::move(manual));
        } else {
            app = std::make_unique<Application>(prompts, trace);
        }
        window = &app->ProgrammingDialog();
        QObject::connect(test::ProgrammingWindowWidgets(*window).progressBar, &QProgressBar::valueChanged,
                         [this](int value) { progress.push_back(value); });
        app->Main().show();
    }

    static QStringList CliInputs() { return {"config.led", "--firmware", "orx-dmx_firmware.upg"}; }

    // The 248 block payloads and the closing frame as zeridud-cli builds them.
    std::vector<uint8_t> CliBlocks() {
        QProcess cli;
        cli.start(ZERIDUD_CLI, QStringList{"blocks"} + CliInputs() + QStringList{"--out", "blocks.bin"});
        EXPECT_TRUE(cli.waitForFinished(WaitLimitMs));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        auto blocks = ReadBytes(dir / "blocks.bin");
        EXPECT_EQ(blocks.size(), 249 * PayloadSize);
        return blocks;
    }

    LineWriter& Cycle() { return *app->Core().Writer(); }
    Transfer& CurrentTransfer() { return *app->Core().ControllerTransfer(); }
    void PressStart() {
        QTest::mouseClick(test::ProgrammingWindowWidgets(*window).startButton, Qt::LeftButton);
    }
    // On the manual ticker one block's ticks at a time, with the event loop run between them so that
    // the window follows the transfer on its own timer as it does on the real one.
    bool WaitFor(const std::function<bool()>& done) {
        if (ticker == nullptr) return QTest::qWaitFor(done, WaitLimitMs);
        for (int round = 0; round < WaitLimitMs / 10; ++round) {
            if (done()) return true;
            ticker->Tick(9);
            QTest::qWait(10);
        }
        return done();
    }
    void WaitForBar(int position) {
        ASSERT_TRUE(WaitFor(
            [&] { return test::ProgrammingWindowWidgets(*window).progressBar->value() >= position; }));
    }

    // Waits until the transfer is done, the output back in preview mode and the bar back at 0; lets
    // preview frames go out, then closes the editor and reads what went out on the line.
    WireTrace FinishAndClose() {
        EXPECT_TRUE(WaitFor([&] {
            return CurrentTransfer().Progress().stage == TransferStage::Done &&
                   Cycle().Snapshot().mode == OutputMode::Preview && !progress.empty() &&
                   progress.back() == 0;
        }));
        EXPECT_TRUE(
            test::ProgrammingWindowWidgets(*window).startButton->isEnabled());  // for the next controller
        QTest::qWait(200);
        if (ticker != nullptr) ticker->Tick(40);
        app.reset();
        WireTrace wire = ReadWireTrace(dir / "trace.txt");
        EXPECT_EQ(wire.error, "");
        return wire;
    }
};

TEST_F(ApplicationProgrammingTest, ProgramujAndStartSendWhatTheCommandLineToolSends) {
    // The tool runs its own transfer of the same files meanwhile.
    QProcess cli;
    cli.start(ZERIDUD_CLI,
              QStringList{"program"} + CliInputs() + QStringList{"--dmx-trace", "cli-trace.txt"});

    // Start pressed and the window closed at once: the transfer goes on without it.
    std::string label;
    ClickOpeningModal(test::MainWindowWidgets(app->Main()).programButton, window, [&] {
        label = test::ProgrammingWindowWidgets(*window).sceneCountLabel->text().toStdString();
        PressStart();
    });
    EXPECT_EQ(label, "Zapisanych 41 z 786 scen\n37 scen użytkownika\n+ 4 sceny programu testowego");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Polish(prompts.Messages()).empty(); }, WaitLimitMs));
    EXPECT_EQ(Polish(prompts.Messages()),
              std::vector<std::string>{
                  "Sterownik zaprogramowany: 41 scen (37 scen użytkownika + 4 sceny programu testowego)."});
    const WireTrace wire = FinishAndClose();

    const auto blocks = CliBlocks();
    // Preview frames before the transfer (none should Start come before the first), the transfer,
    // preview frames again.
    const std::string frames = DescribeFrames(wire.frames, blocks);
    EXPECT_TRUE(std::regex_match(frames, std::regex("(V )?P11 B0-247 C V"))) << frames;
    ExpectBarFollowedTheTransfer(progress);
    // Back in preview mode the live frame goes out again: program 1, scene 1.
    std::vector<uint8_t> live{0x00};
    live.insert(live.end(), project.programs[0].scenes[0].channels.begin(),
                project.programs[0].scenes[0].channels.end());
    EXPECT_EQ(wire.frames.back(), live);

    // waitForFinished() is false for a tool that has already finished.
    ASSERT_TRUE(cli.state() == QProcess::NotRunning || cli.waitForFinished(WaitLimitMs));
    ASSERT_EQ(cli.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const WireTrace cliWire = ReadWireTrace(dir / "cli-trace.txt");
    ASSERT_EQ(cliWire.error, "");
    const auto transfer = TransferFrames(wire.frames);
    EXPECT_TRUE(transfer == TransferFrames(cliWire.frames)) << DescribeFrames(cliWire.frames, blocks);

    // And a controller takes the project out of it, test program included.
    ASSERT_EQ(transfer.size(), 11u + 249u);
    std::vector<uint8_t> payloads;
    for (size_t f = 11; f < transfer.size(); ++f)
        payloads.insert(payloads.end(), transfer[f].begin() + 1, transfer[f].end());
    DecodedTransfer decoded;
    std::string error;
    ASSERT_TRUE(DecodeTransfer(payloads, DefaultFrameSignature, decoded, error)) << error;
    Project withTestProgram = project;
    withTestProgram.programs[30].scenes = ExpectedTestProgram();
    EXPECT_EQ(CompareImageWithProject(decoded.imageArea, withTestProgram), "");
}

// Start stays off while a transfer runs. Showing the window again meanwhile, on an edited project,
// compiles the new image for the next Start; the transfer under way goes on to its end with what it
// started with.
class ApplicationProgrammingOnManualTicks : public ApplicationProgrammingTest {
protected:
    ApplicationProgrammingOnManualTicks() { manualTicks = true; }
};

TEST_F(ApplicationProgrammingOnManualTicks, StartWaitsForTheTransferAndShowingAgainLetsItGoOnUnchanged) {
    window->show();
    ASSERT_TRUE(test::ProgrammingWindowWidgets(*window).startButton->isEnabled());
    PressStart();
    WaitForBar(10);
    EXPECT_FALSE(test::ProgrammingWindowWidgets(*window).startButton->isEnabled());
    PressStart();  // disabled: no second preamble
    const int shownAt = test::ProgrammingWindowWidgets(*window).progressBar->value();
    WaitForBar(shownAt + 20);
    window->hide();
    app->Core().State().edit.project = MakeProject(120, 8);
    window->show();
    EXPECT_EQ(test::ProgrammingWindowWidgets(*window).sceneCountLabel->text().toStdString(),
              "Zapisanych 124 z 786 scen\n120 scen użytkownika\n+ 4 sceny programu testowego");
    EXPECT_FALSE(test::ProgrammingWindowWidgets(*window).startButton->isEnabled());
    EXPECT_GE(test::ProgrammingWindowWidgets(*window).progressBar->value(),
              shownAt + 20);  // not back to the start
    const WireTrace wire = FinishAndClose();

    // The blocks of the files on disk, not of the edited project.
    const std::string frames = DescribeFrames(wire.frames, CliBlocks());
    EXPECT_TRUE(std::regex_match(frames, std::regex("(V )?P11 B0-247 C V"))) << frames;
    ExpectBarFollowedTheTransfer(progress);
    EXPECT_EQ(Polish(prompts.Messages()),
              std::vector<std::string>{
                  "Sterownik zaprogramowany: 41 scen (37 scen użytkownika + 4 sceny programu testowego)."});
}

// The controller gets the test program in slot 30, the project stays as the user made it: no "*",
// nothing to save on quitting, and the working file and the project file keep every byte, also when
// an unchanged program is stored afterwards.
TEST_F(ApplicationProgrammingOnManualTicks, ProgrammingLeavesTheProjectAndItsFilesAsTheyWere) {
    auto title = [&] { return app->Main().windowTitle().toStdString(); };
    prompts.saveAnswers = {(dir / "klub.prj").string()};
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).saveAsButton, Qt::LeftButton);
    ASSERT_EQ(title(), "ORX zeridud: [ klub.prj ]");
    const auto workingFile = ReadBytes(dir / "config.led");
    const auto projectFile = ReadBytes(dir / "klub.prj");

    ClickOpeningModal(test::MainWindowWidgets(app->Main()).programButton, window, [&] { PressStart(); });
    ASSERT_TRUE(WaitFor([&] { return CurrentTransfer().Progress().stage == TransferStage::Done; }));
    EXPECT_EQ(title(), "ORX zeridud: [ klub.prj ]");

    QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).storeButton, Qt::LeftButton);
    EXPECT_EQ(title(), "ORX zeridud: [ klub.prj ]");

    QCloseEvent close;
    QApplication::sendEvent(&app->Main(), &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_EQ(prompts.Count("question"), 0u);
    app.reset();
    EXPECT_TRUE(ReadBytes(dir / "config.led") == workingFile);
    EXPECT_TRUE(ReadBytes(dir / "klub.prj") == projectFile);
}

}  // namespace
}  // namespace zeridud

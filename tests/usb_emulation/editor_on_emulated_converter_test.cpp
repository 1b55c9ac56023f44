#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/application.h"
#include "controller/programming_fixtures.h"
#include "current_dir.h"
#include "files/project_file.h"
#include "platform/scripted_prompts.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/programming/programming_window_widgets.h"
#include "usb_emulation/emulated_ft232r.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using test::EmulatedFt232r;
using test::UsbEvent;

// 49-byte frames that reached the line after event `from`.
int PreviewFramesSince(const EmulatedFt232r& chip, size_t from) {
    const auto events = chip.Events();
    int frames = 0;
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].kind == UsbEvent::Bulk && !events[i].failed && events[i].bytes.size() == 49) ++frames;
    return frames;
}

// The whole editor on the emulated FT232R: the converter is pulled out in the middle of a transfer.
// The window says the controller is not programmed, and once the converter is plugged in again
// preview reaches the line within 2 s and Start is offered again.
TEST(EditorOnTheEmulatedConverter, AnUnplugMidTransferThenAReplugBringsPreviewAndStartBack) {
    EmulatedFt232r chip;
    TempDir dir;
    CurrentDir cwd(dir.Path());
    WriteBytes(dir / "config.led", EncodeProject(MakeProject(37, 5)));
    WriteBytes(dir / "orx-dmx_firmware.upg", MakeFirmwareFile(88, 9));
    ScriptedPrompts prompts;
    Application app(prompts, std::string());
    app.Main().show();
    ProgrammingWindow* window = &app.ProgrammingDialog();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return test::ProgrammingWindowWidgets(*window).startButton->isEnabled(); }, 5000))
        << chip.UnknownRequests();

    chip.VanishAfterWrites(static_cast<int>(chip.Events().size()) / 2 + 150);
    QTest::mouseClick(test::ProgrammingWindowWidgets(*window).startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.Core().ControllerTransfer()->Progress().Ended(); }, 30000));
    EXPECT_EQ(app.Core().ControllerTransfer()->Progress().stage, TransferStage::Failed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Polish(prompts.Messages()).size() >= 2; }, 5000));
    bool toldNotProgrammed = false;
    for (const auto& m : Polish(prompts.Messages()))
        toldNotProgrammed |= m.find("Sterownik nie jest zaprogramowany.") != std::string::npos;
    EXPECT_TRUE(toldNotProgrammed);
    EXPECT_FALSE(test::ProgrammingWindowWidgets(*window).startButton->isEnabled());

    chip.ComeBack();
    const size_t pluggedAt = chip.Events().size();
    EXPECT_TRUE(QTest::qWaitFor([&] { return PreviewFramesSince(chip, pluggedAt) >= 2; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return test::ProgrammingWindowWidgets(*window).startButton->isEnabled(); }, 2000));
    EXPECT_NE(test::MainWindowWidgets(app.Main()).outputStatusLabel->text().indexOf("podłączony"), -1);
}

}  // namespace
}  // namespace zeridud

// The emulated converter needs libumockdev-preload from the very start of the process.
int main(int argc, char** argv) {
    zeridud::test::EnterMockEnvironment(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

/*
 * Runs the complete editor window with a real olad and checks that fader moves come out at another
 * client of the universe. Each test first waits for its receiver to be registered, then opens the
 * window, moves the red fader and looks at the first slot of the received frame. One test starts
 * on OLA; the other starts on a recording, switches to OLA and back through the window's own
 * controls, and checks the saved choice. Both end by checking that the user was shown no message.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include "app/application.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "fixture_device.h"
#include "ola/ola_receiver.h"
#include "ola/olad_process.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/main_window/output_choice_control.h"
#include "ui/named_widgets.h"
#include "wait_for.h"
#include "worded.h"

namespace zeridud::test {
namespace {

// The whole editor against a private olad: one RGB fixture on channels 1-3, selected in the
// visualiser so the faders drive it.
class OlaEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test settings, shared by test processes running side by side: only one test writes the output.
        QStandardPaths::setTestModeEnabled(true);
        // The project has to be on disk before Open, which hands its path to the application. An
        // RGB fixture starting at 1 ends at 1 + 3 - 1 = 3.
        Project project;
        project.devices = {MakeFixture(u"bar", 1, RGB, 1)};
        ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
    }

    MainWindow& Open(const OutputChoice& choice) {
        // The fixture owns the application, so the returned window lives until the test ends or
        // Open is called again.
        app = std::make_unique<Application>(prompts, choice, working);
        MainWindow& w = app->Main();
        w.show();
        QTest::mouseClick(test::MainWindowWidgets(w).vizColourPanels[0], Qt::LeftButton);
        w.RefreshFaders();
        return w;
    }

    OutputChoice Choice(bool ola, unsigned universe = 1, std::string tracePath = {}) const {
        OutputChoice choice;
        choice.ola = ola;
        choice.universe = universe;
        // Set even when OLA is not chosen, so that a later switch in the window reaches the
        // private olad and not one on the default port.
        choice.olaRpcPort = olad.Port();
        choice.tracePath = std::move(tracePath);
        return choice;
    }

    static bool Arrives(OlaReceiver& receiver, uint8_t red) {
        // A frame counts only with all 48 channels; slot 0 is channel 1, the fixture's red.
        return receiver.WaitFor(
            [&](const std::vector<uint8_t>& got) { return got.size() == 48 && got[0] == red; });
    }

    // Members are destroyed in reverse order, so the application goes first, while its prompts,
    // folder and olad still exist. The path is built from the folder and must stay below it.
    OladProcess olad;
    TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
    std::unique_ptr<Application> app;
};

TEST_F(OlaEditorTest, StartedOnAUniverseItShowsOlaAndAFaderMoveArrives) {
    OlaReceiver receiver(olad.Port(), 2);
    // Without this wait a frame could be sent before olad knows the receiver.
    ASSERT_TRUE(WaitFor([&] { return receiver.Registered(); }));
    MainWindow& w = Open(Choice(true, 2));
    EXPECT_EQ(test::MainWindowWidgets(w).outputStatusLabel->text().toStdString(),
              "OLA, universe 2: olad działa");
    ASSERT_NE(test::MainWindowWidgets(w).outputChoice, nullptr);
    EXPECT_EQ(test::Named<QComboBox>(w, "outputBox")->currentText(), "OLA");
    EXPECT_TRUE(test::Named<QSpinBox>(w, "universeBox")->isVisible());

    test::MainWindowWidgets(w).redFader->SetPosition(200);
    EXPECT_TRUE(Arrives(receiver, 200));
    test::MainWindowWidgets(w).redFader->SetPosition(17);
    EXPECT_TRUE(Arrives(receiver, 17));
    EXPECT_TRUE(Polish(prompts.Messages()).empty());
}

// From the recording to OLA and back in the window; the choice is kept for the next start.
TEST_F(OlaEditorTest, TheWindowsChoiceMovesPreviewAndIsKept) {
    OlaReceiver receiver(olad.Port(), 5);
    ASSERT_TRUE(WaitFor([&] { return receiver.Registered(); }));
    MainWindow& w = Open(Choice(false, 1, dir.Path("trace.txt")));
    OutputChoiceControl& control = *test::MainWindowWidgets(w).outputChoice;
    EXPECT_EQ(test::Named<QComboBox>(control, "outputBox")->currentText().toStdString(), "Zapis do pliku");
    EXPECT_FALSE(test::Named<QSpinBox>(control, "universeBox")->isVisible());

    test::Named<QComboBox>(control, "outputBox")->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the test
    // sends it itself.
    emit test::Named<QComboBox>(control, "outputBox")->activated(1);
    test::Named<QSpinBox>(control, "universeBox")->setValue(5);
    EXPECT_EQ(test::MainWindowWidgets(w).outputStatusLabel->text().toStdString(),
              "OLA, universe 5: olad działa");
    test::MainWindowWidgets(w).redFader->SetPosition(99);
    EXPECT_TRUE(Arrives(receiver, 99));
    OutputChoice kept;
    ASSERT_TRUE(RememberedOutputChoice(kept));
    EXPECT_TRUE(kept.ola);
    EXPECT_EQ(kept.universe, 5u);

    test::Named<QComboBox>(control, "outputBox")->setCurrentIndex(0);
    emit test::Named<QComboBox>(control, "outputBox")->activated(0);
    // rfind with position 0 gives 0 only if the text starts with these words; what follows them is
    // left open.
    EXPECT_EQ(test::MainWindowWidgets(w).outputStatusLabel->text().toStdString().rfind("Zapis do pliku", 0),
              0u);
    test::MainWindowWidgets(w).redFader->SetPosition(3);
    // Time enough for a wrongly sent frame to arrive, as absence can't be waited for.
    QTest::qWait(200);
    EXPECT_EQ(receiver.Last()[0], 99);  // OLA no longer hears the editor
    EXPECT_EQ(QSettings().value("output").toString(), "usb");
    EXPECT_TRUE(Polish(prompts.Messages()).empty());
}

}  // namespace
}  // namespace zeridud::test

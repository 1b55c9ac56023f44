#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "editing/editing_test_util.h"
#include "files/project_file.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "ui/program_editor/program_editor_window.h"
#include "ui/trigger_command.h"

namespace zeridud {
namespace {

// The editor wired to the real main window, the way the application joins them.
class EditorWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        Project project;
        project.programs[0].scenes = {MakeScene(10, 1, FadeOn), MakeScene(20, 1)};
        project.programs[1].scenes = {MakeScene(30, 1), MakeScene(40, 1)};
        std::string unused;
        ASSERT_EQ(SaveProject(project, SaveTarget::WorkingFile, prompts, unused, working),
                  SaveResult::Written);

        core = std::make_unique<EditorCore>(prompts, working);
        form = std::make_unique<MainWindow>(*core);
        window = std::make_unique<ProgramEditorWindow>(core->Editor(), form.get());
        window->TickPlaybackByHand();  // the test runs the playback ticks itself
        form->SetOtherWindows(nullptr, window.get(), nullptr);
    }
    void TearDown() override {
        window.reset();
        form.reset();
    }
    uint8_t Live() { return core->State().edit.LiveFrame()[0]; }
    Panel* ProgramPanel(int program) {
        return test::MainWindowWidgets(*form).programPanels.at(static_cast<size_t>(program));
    }

    test::TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
    std::unique_ptr<EditorCore> core;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<ProgramEditorWindow> window;
};

TEST_F(EditorWiringTest, ProgramSwitchWhilePlayingStartsTheNewProgramsFirstScene) {
    test::ProgramEditorWidgets(*window).playButton->click();
    window->OnPlaybackTick();
    window->OnPlaybackTick();
    EXPECT_EQ(Live(), 15);  // half way from 10 to 20
    QTest::mouseClick(ProgramPanel(1), Qt::LeftButton);
    EXPECT_TRUE(window->Editor().playing);
    window->OnPlaybackTick();
    EXPECT_EQ(Live(), 30);
    EXPECT_EQ(core->State().edit.CopyOfScenes().CurrentIndex(), 0u);

    // A project command stops it; the controls stay as "Play" left them until "Stop".
    test::TriggerCommand(*form, "saveAction");
    EXPECT_FALSE(window->Editor().playing);
    EXPECT_FALSE(test::ProgramEditorWidgets(*window).addSceneButton->isEnabled());
}

TEST_F(EditorWiringTest, StoreMarksTheMainWindowTitleAndWritesTheWorkingFile) {
    QTest::mouseDClick(ProgramPanel(1), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), form->pos() + QPoint(250, 337));
    test::ProgramEditorWidgets(*window).addSceneButton->click();
    test::ProgramEditorWidgets(*window).storeButton->click();
    EXPECT_TRUE(form->windowTitle().endsWith("]*"));
    Project reread;
    std::string unused;
    ASSERT_TRUE(LoadProject(reread, ProjectSource::WorkingFile, prompts, unused, working));
    EXPECT_EQ(Describe(reread.programs[1].scenes), "30 40 30");
    window->OnDisplayTick();  // repaints the main window from the live frame
    EXPECT_EQ(window->windowTitle().toStdString(), "Edycja programu: 2");
}

}  // namespace
}  // namespace zeridud

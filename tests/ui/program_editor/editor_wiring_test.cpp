#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "editing/editing_test_util.h"
#include "files/project_file.h"
#include "fixture_device.h"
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
        project.devices = {test::MakeFixture(u"bar", 1, RGB, 1)};
        project.programs[0].scenes = {MakeScene(10, 1, FadeOn), MakeScene(20, 1)};
        project.programs[1].scenes = {MakeScene(30, 1), MakeScene(40, 1)};
        std::string unused;
        ASSERT_EQ(SaveProject(project, SaveTarget::WorkingFile, prompts, unused, working),
                  SaveResult::Written);

        auto manual = std::make_unique<ManualTicker>();
        clock = manual.get();  // the test steps playback itself
        core = std::make_unique<EditorCore>(prompts, working, nullptr, nullptr, std::move(manual));
        form = std::make_unique<MainWindow>(*core);
        window = std::make_unique<ProgramEditorWindow>(core->Editor(), form.get());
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
    ManualTicker* clock = nullptr;
    std::unique_ptr<EditorCore> core;
    std::unique_ptr<MainWindow> form;
    std::unique_ptr<ProgramEditorWindow> window;
};

TEST_F(EditorWiringTest, ProgramSwitchWhilePlayingStartsTheNewProgramsFirstScene) {
    test::ProgramEditorWidgets(*window).playButton->click();
    clock->Tick(2);
    EXPECT_EQ(Live(), 15);  // half way from 10 to 20
    QTest::mouseClick(ProgramPanel(1), Qt::LeftButton);
    EXPECT_TRUE(window->Editor().Playing());
    clock->Tick();
    EXPECT_EQ(Live(), 30);
    EXPECT_EQ(core->State().edit.CopyOfScenes().CurrentIndex(), 0u);

    // A project command ends it as "Stop" does: the clock stops and the controls come back.
    test::TriggerCommand(*form, "saveAction");
    EXPECT_FALSE(window->Editor().Playing());
    EXPECT_FALSE(clock->Running());
    EXPECT_TRUE(test::ProgramEditorWidgets(*window).addSceneButton->isEnabled());
}

TEST_F(EditorWiringTest, StoreMarksTheMainWindowTitleAndWritesTheWorkingFile) {
    QTest::mouseDClick(ProgramPanel(1), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), form->pos() + QPoint(250, 337));
    EXPECT_EQ(window->windowTitle().toStdString(), "Edycja programu: 2");
    test::ProgramEditorWidgets(*window).addSceneButton->click();
    // Not yet stored into the project: the editor's title says so, the main window's does not.
    EXPECT_EQ(window->windowTitle().toStdString(), "Edycja programu: 2*");
    EXPECT_FALSE(form->windowTitle().endsWith("]*"));
    test::ProgramEditorWidgets(*window).storeButton->click();
    EXPECT_TRUE(form->windowTitle().endsWith("]*"));
    Project reread;
    std::string unused;
    ASSERT_TRUE(LoadProject(reread, ProjectSource::WorkingFile, prompts, unused, working));
    EXPECT_EQ(Describe(reread.programs[1].scenes), "30 40 30");
    EXPECT_EQ(window->windowTitle().toStdString(), "Edycja programu: 2");
}

// While a fader moves, the current scene's tile shows the new colour in the same event, long before
// the scene is committed.
TEST_F(EditorWiringTest, AFaderMoveShowsOnTheCurrentTileAtOnce) {
    QTest::mouseDClick(ProgramPanel(1), Qt::LeftButton);  // program 2, scene 1 (30) in the editor
    const test::MainWindowWidgets main(*form);
    QTest::mouseClick(main.vizColourPanels.at(0), Qt::LeftButton);
    const SceneTimeline* timeline = test::ProgramEditorWidgets(*window).timeline;
    for (int y : {200, 120, 40}) {
        SCOPED_TRACE(y);
        QTest::mouseClick(main.redFader, Qt::LeftButton, {}, QPoint(main.redFader->width() / 2, y));
        const int red = main.redFader->Position();
        EXPECT_EQ(timeline->Scenes().Current().channels[0], red);
        EXPECT_EQ(Live(), red);
        EXPECT_EQ(core->State().edit.CopyOfScenes().Current().channels[0], 30);  // not committed
        EXPECT_EQ(window->windowTitle().toStdString(), "Edycja programu: 2*");
    }
}

}  // namespace
}  // namespace zeridud

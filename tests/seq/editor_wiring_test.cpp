/*
 * Runs the sequence editor window against the real main form through a host adapter, checking a
 * program switch during playback and a store that reaches the disk. A saved project file feeds the
 * form, and button clicks and hand-run ticks drive both windows. The results are read from the
 * shared edit state, the window titles and the file itself.
 */
#include <gtest/gtest.h>

#include <QToolButton>
#include <filesystem>

#include "config/project_file.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "seq/editor_playback.h"
#include "seq/form2_editor_host.h"
#include "seq/t_edytor_sekwencji.h"
#include "seq_test_util.h"

namespace zeridud {
namespace {


// The editor wired to the real main window, the way the application joins them.
class EditorWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        KyAll project;
        project.programs[0].scenes = {Scene(10, 1, FadeOn), Scene(20, 1)};
        project.programs[1].scenes = {Scene(30, 1), Scene(40, 1)};
        std::string unused;
        // The form is given only the prompts and this path, so the project must be on disk before
        // the form is built.
        ASSERT_EQ(SaveProject(project, false, prompts, unused, working), SaveResult::Written);

        form = std::make_unique<TForm2>(prompts, working);
        host = std::make_unique<Form2EditorHost>(*form);
        window = std::make_unique<TEdytor_Sekwencji>(*host, form.get());
        window->MMTimer1.SetEnabled(false);  // the test runs the playback ticks itself
        control = std::make_unique<EditorPlaybackControl>(window->editor);
        form->state.SetPlaybackControl(control.get());
        form->EditorWindow = window.get();
    }
    // Takes SetUp apart in dependency order: the state lets go of the playback control, which
    // works on the window's editor, then the window goes before its host and the host before its
    // form.
    void TearDown() override {
        form->state.SetPlaybackControl(nullptr);
        window.reset();
        host.reset();
        form.reset();
    }
    uint8_t Live() { return form->state.edit.LiveFrame()[0]; }

    test::TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
    std::unique_ptr<TForm2> form;
    std::unique_ptr<Form2EditorHost> host;
    std::unique_ptr<TEdytor_Sekwencji> window;
    std::unique_ptr<EditorPlaybackControl> control;
};

TEST_F(EditorWiringTest, ProgramSwitchWhilePlayingStartsTheNewProgramsFirstScene) {
    window->BSPlay->click();
    window->MMTimer1MMTimer();
    window->MMTimer1MMTimer();
    EXPECT_EQ(Live(), 15);  // half way from 10 to 20
    form->SelectProgram(1);
    EXPECT_TRUE(window->playing);
    window->MMTimer1MMTimer();
    // Program 1 holds 30 and 40, so 30 means its first scene; carrying on at the second would give
    // 40.
    EXPECT_EQ(Live(), 30);
    EXPECT_EQ(form->state.edit.sceneIndex, 0u);

    // A project command stops it; the controls stay as "Play" left them until "Stop".
    form->SpeedButton2->click();
    EXPECT_FALSE(window->playing);
    EXPECT_FALSE(window->add_scene1->isEnabled());
}

TEST_F(EditorWiringTest, StoreMarksTheMainWindowTitleAndWritesTheWorkingFile) {
    form->OpenProgram(1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), form->pos() + QPoint(250, 337));
    window->add_scene1->click();
    window->SpeedButton4->click();
    EXPECT_TRUE(form->windowTitle().endsWith("]*"));
    KyAll reread;
    std::string unused;
    ASSERT_TRUE(LoadProject(reread, false, prompts, unused, working));
    // "Dodaj" appends a copy of the current scene, 30, to the stored 30 and 40.
    EXPECT_EQ(Describe(reread.programs[1].scenes), "30 40 30");
    window->Timer1Timer();  // repaints the main window from the live frame
    // The title counts programs from 1, so index 1 reads 2.
    EXPECT_EQ(window->windowTitle().toStdString(), "Edycja programu: 2");
}

}  // namespace
}  // namespace zeridud

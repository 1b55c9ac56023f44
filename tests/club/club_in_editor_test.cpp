#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "config/file_io.h"
#include "config/project_file.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"

namespace zeridud {
namespace {

class ClubInEditorTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
};

// "konfiguracja" through the editor: the table runs modally; OK writes the working file, and the
// main window reads it back with one column per group and the unsaved mark.
TEST_F(ClubInEditorTest, OkInTheTableReachesTheMainWindow) {
    KyAll project;
    project.programs[2].scenes.resize(3);
    project.programs[2].scenes[1].channels[7] = 99;
    ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
    Application app(prompts, dir.Path("trace.txt"), working);
    TForm2& form = *app.Form2;
    form.show();
    EXPECT_TRUE(form.vizNamePanels.empty());

    QTimer::singleShot(0, [&] {
        TClubForm& club = *app.ClubForm;
        QTest::mouseClick(club.SpeedButton4, Qt::LeftButton);  // ">>" RGB
        club.BitBtn3->click();                                 // Suwak
        QTest::mouseClick(club.SpeedButton4, Qt::LeftButton);
        QTest::mouseClick(club.Button1, Qt::LeftButton);
    });
    QTest::mouseClick(form.SpeedButton4, Qt::LeftButton);

    ASSERT_EQ(form.vizNamePanels.size(), 2u);
    EXPECT_EQ(form.vizNamePanels[0]->Caption(), "1");
    EXPECT_EQ(form.vizNamePanels[1]->Caption(), "2");
    EXPECT_EQ(form.windowTitle().toStdString(), "ORX zeridud: [  ]*");
    auto saved = DecodeProject(*ReadFileBytes(working));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->devices.size(), 2u);
    EXPECT_EQ(saved->programs, project.programs);

    // Closed with the close box: nothing written, the mark stays as it was.
    auto before = ReadFileBytes(working);
    form.state.projectModified = 0;
    form.UpdateTitle();
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(app.ClubForm->SpeedButton4, Qt::LeftButton);
        app.ClubForm->reject();
    });
    QTest::mouseClick(form.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(working), before);
    EXPECT_EQ(form.windowTitle().toStdString(), "ORX zeridud: [  ]");
    EXPECT_EQ(form.vizNamePanels.size(), 2u);
}

}  // namespace
}  // namespace zeridud

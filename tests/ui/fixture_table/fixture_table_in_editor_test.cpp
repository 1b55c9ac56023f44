#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "app/application.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "files/sample_files.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "ui/fixture_table/fixture_table_widgets.h"
#include "ui/main_window/main_window_widgets.h"

namespace zeridud {
namespace {

class ClubInEditorTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string working = dir.Path("config.led");
    ScriptedPrompts prompts;
};

// "konfiguracja" through the editor: the table runs modally and edits the project in memory; OK
// mirrors it into the working file and the main window shows it with one column per group and the
// unsaved mark. Neither reads the file; what another program wrote there since start-up is
// overwritten only once the user has said so.
TEST_F(ClubInEditorTest, OkInTheTableReachesTheMainWindow) {
    Project project;
    project.programs[2].scenes.resize(3);
    project.programs[2].scenes[1].channels[7] = 99;
    ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(project)));
    Application app(prompts, dir.Path("trace.txt"), working);
    MainWindow& form = app.Main();
    form.show();
    EXPECT_TRUE(test::MainWindowWidgets(form).vizNamePanels.empty());
    Project elsewhere;
    elsewhere.devices = {test::MakeDevice(u"Obcy", 1, 3, RGB, 1)};
    elsewhere.programs[5].scenes.resize(1);
    ASSERT_TRUE(WriteFileAtomically(working, EncodeProject(elsewhere)));
    prompts.changedFileAnswers = {UiPrompts::ChangedFileAnswer::Overwrite};

    QTimer::singleShot(0, [&] {
        FixtureTableWindow& club = app.FixtureTable();
        QTest::mouseClick(test::FixtureTableWidgets(club).addButton, Qt::LeftButton);  // ">>" RGB
        test::FixtureTableWidgets(club).dimmerButton->click();                         // Dimmer
        QTest::mouseClick(test::FixtureTableWidgets(club).addButton, Qt::LeftButton);
        QTest::mouseClick(test::FixtureTableWidgets(club).okButton, Qt::LeftButton);
    });
    QTest::mouseClick(test::MainWindowWidgets(form).fixturesButton, Qt::LeftButton);

    EXPECT_EQ(prompts.Count("changed"), 1u);
    ASSERT_EQ(test::MainWindowWidgets(form).vizNamePanels.size(), 2u);
    EXPECT_EQ(test::MainWindowWidgets(form).vizNamePanels[0]->Caption(), "1");
    EXPECT_EQ(test::MainWindowWidgets(form).vizNamePanels[1]->Caption(), "2");
    EXPECT_EQ(form.windowTitle().toStdString(), "ORX zeridud: [  ]*");
    auto saved = DecodeProject(*ReadFileBytes(working));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->devices.size(), 2u);
    EXPECT_EQ(saved->programs, project.programs);
    EXPECT_EQ(app.Core().State().document.Content(), *saved);

    // Closed with the close box: nothing written, the mark stays as it was.
    auto before = ReadFileBytes(working);
    app.Core().State().MarkSaved();  // as after "Zapisz"
    form.UpdateTitle();
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(test::FixtureTableWidgets(app.FixtureTable()).addButton, Qt::LeftButton);
        app.FixtureTable().reject();
    });
    QTest::mouseClick(test::MainWindowWidgets(form).fixturesButton, Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(working), before);
    EXPECT_EQ(form.windowTitle().toStdString(), "ORX zeridud: [  ]");
    EXPECT_EQ(test::MainWindowWidgets(form).vizNamePanels.size(), 2u);
}

}  // namespace
}  // namespace zeridud

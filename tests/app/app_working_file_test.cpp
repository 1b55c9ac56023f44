// The working file as the user meets it in the whole editor: a store after "config.led" was swapped
// for a link, a start after an in-place save of it was cut off, and one while another program's runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "controller/programming_fixtures.h"
#include "files/file_io.h"
#include "files/in_place_save.h"
#include "files/project_file.h"
#include "files/show_json.h"
#include "files/working_file_lock.h"
#include "platform/scripted_prompts.h"
#include "ui/fixture_table/fixture_table_widgets.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "wait_for.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;

class WorkingFileTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string working = (dir / "config.led").string();
    ScriptedPrompts prompts;
    const Project oldProject = MakeProject(4, 1);

    std::unique_ptr<Application> Start() {
        return std::make_unique<Application>(prompts, (dir / "trace.txt").string(), working);
    }
};

TEST_F(WorkingFileTest, StoreIntoALinkPutInPlaceOfConfigLedIsRefused) {
    const std::string victim = (dir / "victim.prj").string();
    WriteBytes(victim, {1, 2, 3});
    WriteBytes(working, EncodeProject(oldProject));
    WorkingFileLock lock(working);  // as the editor's main takes it
    ASSERT_EQ(lock.GetState(), WorkingFileLock::State::Held);
    auto app = Start();
    app->Main().show();
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).addSceneButton, Qt::LeftButton);

    std::filesystem::create_symlink(victim, dir / "planted");
    std::filesystem::rename(dir / "planted", working);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).storeButton, Qt::LeftButton);
    EXPECT_EQ(Polish(prompts.Messages()),
              std::vector<std::string>{"Nie udało się zapisać pliku „" + working + "”.\n" +
                                       "Od uruchomienia edytora plik został podmieniony na inny plik lub "
                                       "dowiązanie; nie zapisano, by go nie nadpisać."});
    EXPECT_EQ(ReadBytes(victim), (std::vector<uint8_t>{1, 2, 3}));
}

// "config.led" as a link to the venue's file, which is damaged: the link stays, the file it names is
// moved aside, and stores go on through the link into a new file there.
TEST_F(WorkingFileTest, ADamagedWorkingFileBehindALinkIsMovedAsideAndTheLinkKept) {
    std::filesystem::create_directories(dir / "venue");
    const std::string real = (dir / "venue/club.led").string();
    WriteBytes(real, {1, 2, 3});
    std::filesystem::create_symlink(real, working);
    WorkingFileLock lock(working);
    auto app = Start();
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_TRUE(Polish(prompts.Messages())[0].ends_with("\nZachowano go jako „" + real + ".damaged-1”."))
        << Polish(prompts.Messages())[0];
    EXPECT_EQ(ReadBytes(real + ".damaged-1"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink(working));

    app->Main().show();
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).addSceneButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).storeButton, Qt::LeftButton);
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u) << Polish(prompts.Messages()).back();
    EXPECT_TRUE(std::filesystem::is_symlink(working));
    EXPECT_EQ(ReadBytes(real), EncodeProject(app->Core().State().edit.project));
}

// The project file the working file was last saved to or read from is known again at the next start
// in the same folder: its name in the title, the "*" when the working file differs from it, and
// "Zapisz" writes it without asking. Once it is gone the start is as before; another folder knows
// nothing of it.
TEST_F(WorkingFileTest, TheProjectFileIsKnownAgainAfterARestartInTheSameFolder) {
    WriteBytes(working, EncodeProject(oldProject));
    const std::string club = (dir / "club.prj").string();
    auto title = [](std::unique_ptr<Application>& app) { return app->Main().windowTitle().toStdString(); };
    auto app = Start();
    EXPECT_EQ(title(app), "ORX zeridud: [  ]");
    prompts.saveAnswers = {club};
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).saveButton, Qt::LeftButton);
    ASSERT_EQ(ReadBytes(club), EncodeProject(oldProject));

    app = Start();
    EXPECT_EQ(title(app), "ORX zeridud: [ club.prj ]");
    // A stored scene changes the working file, not the project file.
    app->Main().show();
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).editProgramButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).addSceneButton, Qt::LeftButton);
    QTest::mouseClick(test::ProgramEditorWidgets(app->ProgramEditor()).storeButton, Qt::LeftButton);
    const Project stored = app->Core().State().edit.project;
    app->DiscardUnsavedWork();
    app = Start();
    EXPECT_EQ(title(app), "ORX zeridud: [ club.prj ]*");
    const size_t asked = prompts.Count("save");
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).saveButton, Qt::LeftButton);
    EXPECT_EQ(prompts.Count("save"), asked);
    EXPECT_EQ(ReadBytes(club), EncodeProject(stored));
    EXPECT_EQ(title(app), "ORX zeridud: [ club.prj ]");

    app.reset();
    std::filesystem::remove(club);
    app = Start();
    EXPECT_EQ(title(app), "ORX zeridud: [  ]");
    app.reset();

    TempDir elsewhere;
    WriteBytes((elsewhere / "config.led").string(), EncodeProject(oldProject));
    Application other(prompts, (elsewhere / "trace.txt").string(), (elsewhere / "config.led").string());
    EXPECT_EQ(other.Main().windowTitle().toStdString(), "ORX zeridud: [  ]");
    EXPECT_TRUE(Polish(prompts.Messages()).empty()) << Polish(prompts.Messages()).front();
}

// What the start says about the lock on the working file.
TEST_F(WorkingFileTest, TheStartTellsWhenNoLockCanBeTakenAndStopsWhenAnotherEditorHoldsIt) {
    WriteBytes(working, EncodeProject(oldProject));
    WorkingFileLock held(working);
    ASSERT_EQ(held.GetState(), WorkingFileLock::State::Held);
    WorkingFileLock second(working);
    EXPECT_FALSE(TellWorkingFileLock(second, "config.led", prompts));
    WorkingFileLock unavailable((dir / "no-such-folder/config.led").string());
    ASSERT_EQ(unavailable.GetState(), WorkingFileLock::State::Unavailable);
    EXPECT_TRUE(TellWorkingFileLock(unavailable, "config.led", prompts));
    EXPECT_TRUE(TellWorkingFileLock(held, "config.led", prompts));
    EXPECT_EQ(
        Polish(prompts.Messages()),
        (std::vector<std::string>{
            "Plik roboczy „config.led” jest już otwarty w innym edytorze zeridud (w tym folderze albo "
            "przez dowiązanie z innego).",
            "Nie udało się zablokować pliku roboczego „config.led”. Jeśli ten plik jest otwarty także w "
            "innym edytorze zeridud, zapisy obu edytorów będą się nadpisywać."}));
}

// A start after an in-place store of "config.led" was killed half way: the file says so, is moved
// aside as damaged, and the user learns where its old bytes are; nothing is read from the torn file.
TEST_F(WorkingFileTest, StartAfterAnInPlaceStoreWasKilledSaysWhereTheOldFileIs) {
    WriteBytes(working, EncodeProject(oldProject));
    std::filesystem::create_hard_link(working, dir / "kopia.led");  // so the store goes in place
    Project newProject = MakeProject(30, 2);
    std::string mark = "ZERIDUD-CUT";
    std::copy(mark.begin(), mark.end(), newProject.programs[0].scenes[2].channels.begin());
    std::ofstream(dir / "new.json") << ProjectToJson(newProject);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("LD_PRELOAD", FAIL_WRITE_SHIM, 1);
        ::setenv("ZERIDUD_FAULT", "killed-mid-write", 1);
        ::setenv("ZERIDUD_FAULT_CONTAINING", mark.c_str(), 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        ::execl(ZERIDUD_CLI, ZERIDUD_CLI, "build", (dir / "new.json").c_str(), working.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    const auto torn = ReadBytes(working);
    ASSERT_TRUE(ParseCutOffMark(torn));

    auto app = Start();
    EXPECT_EQ(
        Polish(prompts.Messages()),
        std::vector<std::string>{"Plik „" + working +
                                 "” jest uszkodzony lub niekompletny.\nZapis tego pliku został przerwany i "
                                 "plik jest niekompletny. Jego poprzednia zawartość jest w „" +
                                 working + ".before-save”.\nZachowano go jako „" + working + ".damaged-1”."});
    EXPECT_EQ(app->Core().State().edit.project, Project{});
    EXPECT_EQ(ReadBytes(working + ".damaged-1"), torn);
    EXPECT_EQ(ReadBytes(working + ".before-save"), EncodeProject(oldProject));
}

// Another program changes the open project file: the window says so at once, without a box, and
// "Zapisz" asks before it writes over it; once written, the notice goes.
TEST_F(WorkingFileTest, AProjectFileChangedOnDiskIsToldAtOnce) {
    const std::string show = (dir / "show.prj").string();
    WriteBytes(show, EncodeProject(oldProject));
    auto app = Start();
    app->Main().show();
    app->Main().OpenProjectFile(show);
    const std::string notice = "Plik „" + show + "” został zmieniony przez inny program.";
    auto status = [&] {
        return test::MainWindowWidgets(app->Main()).outputStatusLabel->text().toStdString();
    };
    EXPECT_EQ(status().find(notice), std::string::npos);

    ASSERT_TRUE(WriteFileAtomically(show, EncodeProject(MakeProject(6, 2))));  // as a sync tool would
    ASSERT_TRUE(test::WaitFor([&] {
        QCoreApplication::processEvents();
        return status().find(notice) != std::string::npos;
    })) << status();
    EXPECT_EQ(prompts.shown.size(), 0u);

    prompts.changedFileAnswers = {UiPrompts::ChangedFileAnswer::Overwrite};
    QTest::mouseClick(test::MainWindowWidgets(app->Main()).saveButton, Qt::LeftButton);
    EXPECT_EQ(prompts.Count("changed"), 1u);
    EXPECT_EQ(ReadBytes(show), EncodeProject(oldProject));
    ASSERT_TRUE(test::WaitFor([&] {
        QCoreApplication::processEvents();
        return status().find(notice) == std::string::npos;
    })) << status();
}

// Another program writes "config.led" in place (through a second name) while the editor starts.
struct BusyStartCase {
    const char* label;
    bool waitForTheSave;  // the user does nothing until the other save has ended
};

class BusyStartTest : public WorkingFileTest, public ::testing::WithParamInterface<BusyStartCase> {
protected:
    const Project theirs = MakeProject(30, 24);  // 720 scenes
    pid_t saver = -1;
    std::string release = (dir / "release").string();

    // Starts the other program's save and holds it half way, its mark already on disk.
    void StartTheirSave() {
        WriteBytes(working, EncodeProject(oldProject));
        std::filesystem::create_hard_link(working, dir / "kopia.led");
        std::ofstream(dir / "theirs.json") << ProjectToJson(theirs);
        saver = ::fork();
        if (saver == 0) {
            ::setenv("LD_PRELOAD", FAIL_WRITE_SHIM, 1);
            ::setenv("ZERIDUD_HOLD_AT_WRITE", "3", 1);
            ::setenv("ZERIDUD_HOLD_UNTIL", release.c_str(), 1);
            ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
            ::execl(ZERIDUD_CLI, ZERIDUD_CLI, "build", (dir / "theirs.json").c_str(), working.c_str(),
                    nullptr);
            ::_exit(127);
        }
        ASSERT_TRUE(test::WaitFor([&] { return ParseCutOffMark(ReadBytes(working)).has_value(); }));
    }
    void ReleaseTheirSave() {
        WriteBytes(release, {});
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // "konfiguracja", one RGB fixture added, OK; the table is closed whatever OK did.
    void AddAFixture(Application& app) {
        QTimer::singleShot(0, [&] {
            FixtureTableWindow& club = app.FixtureTable();
            QTest::mouseClick(test::FixtureTableWidgets(club).addButton, Qt::LeftButton);
            QTest::mouseClick(test::FixtureTableWidgets(club).okButton, Qt::LeftButton);
            if (club.isVisible()) club.reject();
        });
        QTest::mouseClick(test::MainWindowWidgets(app.Main()).fixturesButton, Qt::LeftButton);
    }
    std::string Status(Application& app) {
        return test::MainWindowWidgets(app.Main()).outputStatusLabel->text().toStdString();
    }
};

// Whatever the user does meanwhile, none of the other program's save is lost: the editor says it
// waits, reads the file once the save is done, and a store asks before it writes over what it never
// read.
TEST_P(BusyStartTest, NothingOfTheOtherProgramsSaveIsLost) {
    StartTheirSave();
    auto app = Start();
    app->Main().show();
    EXPECT_TRUE(app->Core().State().document.StartPending());
    EXPECT_EQ(Polish(prompts.Messages()), std::vector<std::string>{})
        << "the wait is said in the window, not in a box";
    EXPECT_NE(Status(*app).find("zapisuje właśnie inny program"), std::string::npos) << Status(*app);

    if (GetParam().waitForTheSave) {
        ReleaseTheirSave();
        ASSERT_TRUE(test::WaitFor([&] {
            QCoreApplication::processEvents();
            return !app->Core().State().document.StartPending();
        }));
        EXPECT_EQ(app->Core().State().edit.project, theirs);
        AddAFixture(*app);
        EXPECT_EQ(prompts.Count("changed"), 0u);
        auto stored = DecodeProject(ReadBytes(working));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->programs, theirs.programs);
        EXPECT_EQ(stored->devices.size(), 1u);
    } else {
        // A fixture change while their save runs: refused, the file busy.
        AddAFixture(*app);
        ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
        EXPECT_EQ(Polish(prompts.Messages())[0], "Nie udało się zapisać pliku „" + working +
                                                     "”.\nPlik jest właśnie zapisywany przez inny program.");
        ReleaseTheirSave();
        app->Core().State().document.StopWaitingForStart();  // as when the user gave up waiting
        // Once it is done, a store asks; cancelled, nothing is written; then the file is read.
        AddAFixture(*app);
        EXPECT_EQ(prompts.Count("changed"), 1u);
        EXPECT_EQ(ReadBytes(working), EncodeProject(theirs));
        prompts.changedFileAnswers = {UiPrompts::ChangedFileAnswer::Reload};
        AddAFixture(*app);
        EXPECT_EQ(app->Core().State().edit.project, theirs);
        EXPECT_EQ(ReadBytes(working), EncodeProject(theirs));
    }
    EXPECT_EQ(ReadBytes((dir / "kopia.led").string()), ReadBytes(working));
}

INSTANTIATE_TEST_SUITE_P(Cases, BusyStartTest,
                         ::testing::Values(BusyStartCase{"waiting", true},
                                           BusyStartCase{"storing_meanwhile", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zeridud

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/application.h"
#include "app/stop_signals.h"
#include "controller/programming_fixtures.h"
#include "files/project_file.h"
#include "files/unsaved_work_file.h"
#include "platform/scripted_prompts.h"
#include "ui/main_window/main_window_widgets.h"
#include "ui/program_editor/program_editor_widgets.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using Answer = UiPrompts::Answer;

const std::string EditsQuestion = "Program 1 ma zmiany, które nie zostały zapisane. Zapisać je?";
const std::string SaveQuestion = "Czy zapisać projekt?";

// The whole editor on a project of three two-scene programs, the program editor open on program 1.
class UnsavedWorkTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPrompts prompts;
    Project project;
    std::unique_ptr<Application> app;

    void SetUp() override {
        const Project made = MakeProject(6, 3);
        std::vector<Scene> scenes;
        for (const auto& program : made.programs)
            scenes.insert(scenes.end(), program.scenes.begin(), program.scenes.end());
        for (size_t i = 0; i < 6; ++i) project.programs[i / 2].scenes.push_back(scenes[i]);
        WriteBytes(dir / "config.led", EncodeProject(project));
        Start();
    }

    // The editor started in `dir`, the program editor open on program 1.
    void Start() {
        app = std::make_unique<Application>(prompts, (dir / "trace.txt").string(),
                                            (dir / "config.led").string());
        Main().show();
        Click(test::MainWindowWidgets(Main()).editProgramButton);
    }

    MainWindow& Main() { return app->Main(); }
    ProgramEditorWindow& EditorWindow() { return app->ProgramEditor(); }
    EditState& Edit() { return app->Core().State().edit; }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    std::string Title() { return Main().windowTitle().toStdString(); }
    std::vector<std::string> Questions() {
        std::vector<std::string> out;
        for (const auto& s : prompts.shown)
            if (s.kind == "question") out.push_back(Polish(s.text));
        return out;
    }
    // An edit the user sees on the lights and in the editor, not yet stored.
    void EditScene() { Click(test::ProgramEditorWidgets(EditorWindow()).addSceneButton); }
    bool CloseMain() {
        QCloseEvent event;
        QApplication::sendEvent(&Main(), &event);
        return event.isAccepted();
    }
};

TEST_F(UnsavedWorkTest, LeavingAProgramWithEditsAsksAndEachAnswerDoesWhatItSays) {
    EditScene();
    prompts.yesNoCancelAnswers = {Answer::Cancel};
    QTest::mouseClick(test::MainWindowWidgets(Main()).programPanels[1], Qt::LeftButton);
    EXPECT_EQ(Questions(), std::vector<std::string>{EditsQuestion});
    EXPECT_EQ(Edit().CurrentProgram(), 0);
    EXPECT_EQ(Edit().CopyOfScenes().Scenes().size(), 3u);  // nothing lost

    prompts.yesNoCancelAnswers = {Answer::No};
    QTest::mouseClick(test::MainWindowWidgets(Main()).programPanels[1], Qt::LeftButton);
    EXPECT_EQ(Edit().CurrentProgram(), 1);
    EXPECT_EQ(Edit().project.programs[0].scenes, project.programs[0].scenes);
    EXPECT_EQ(Title(), "ORX zeridud: [  ]");

    EditScene();
    prompts.yesNoCancelAnswers = {Answer::Yes};
    QTest::mouseClick(test::MainWindowWidgets(Main()).programPanels[2], Qt::LeftButton);
    EXPECT_EQ(Edit().CurrentProgram(), 2);
    EXPECT_EQ(Edit().project.programs[1].scenes.size(), project.programs[1].scenes.size() + 1);
    EXPECT_EQ(DecodeProject(ReadBytes(dir / "config.led"))->programs[1].scenes.size(),
              project.programs[1].scenes.size() + 1);
    EXPECT_EQ(Title(), "ORX zeridud: [  ]*");

    // Without edits nothing is asked.
    prompts.shown.clear();
    QTest::mouseClick(test::MainWindowWidgets(Main()).programPanels[0], Qt::LeftButton);
    EXPECT_TRUE(Questions().empty());
}

TEST_F(UnsavedWorkTest, EditorWindowImportAndFixtureTableCountAsLeaving) {
    // Closing the editor window with edits: Anuluj keeps it open.
    EditScene();
    prompts.yesNoCancelAnswers = {Answer::Cancel};
    EditorWindow().close();
    EXPECT_TRUE(EditorWindow().isVisible());
    prompts.yesNoCancelAnswers = {Answer::No};
    EditorWindow().close();
    EXPECT_FALSE(EditorWindow().isVisible());
    EXPECT_EQ(Edit().CopyOfScenes().Scenes(), project.programs[0].scenes);

    // An imported program is an edit until stored.
    WriteBytes(dir / "one.seq", EncodeProgram(project.programs[2]));
    prompts.openAnswers = {(dir / "one.seq").string()};
    Click(test::ProgramEditorWidgets(EditorWindow()).importButton);
    EXPECT_EQ(Edit().CopyOfScenes().Scenes(), project.programs[2].scenes);
    EXPECT_EQ(Edit().project.programs[0].scenes, project.programs[0].scenes);
    prompts.shown.clear();
    prompts.yesNoCancelAnswers = {Answer::Cancel};
    Click(test::MainWindowWidgets(Main())
              .fixturesButton);  // "konfiguracja" would reload the project over the edits
    EXPECT_EQ(Questions(), std::vector<std::string>{EditsQuestion});
    EXPECT_EQ(Edit().CopyOfScenes().Scenes(), project.programs[2].scenes);
}

TEST_F(UnsavedWorkTest, ClosingAndOpeningWithAStarAskAndAFailedSaveStopsThem) {
    Click(test::ProgramEditorWidgets(EditorWindow()).addSceneButton);
    Click(test::ProgramEditorWidgets(EditorWindow()).storeButton);  // into the project: "*"
    ASSERT_EQ(Title(), "ORX zeridud: [  ]*");

    prompts.yesNoCancelAnswers = {Answer::Cancel};
    EXPECT_FALSE(CloseMain());
    EXPECT_EQ(Questions(), std::vector<std::string>{SaveQuestion});

    // Tak, but the save goes to a folder that does not exist: the editor stays open, "*" stays.
    prompts.yesNoCancelAnswers = {Answer::Yes};
    prompts.saveAnswers = {(dir / "missing" / "show.prj").string()};
    EXPECT_FALSE(CloseMain());
    EXPECT_EQ(prompts.Count("message"), 1u);
    EXPECT_EQ(Title(), "ORX zeridud: [  ]*");

    // "Otwórz" the same way: nothing is opened.
    const Project other = MakeProject(1, 9);
    WriteBytes(dir / "other.prj", EncodeProject(other));
    prompts.yesNoCancelAnswers = {Answer::Yes};
    prompts.saveAnswers = {(dir / "missing" / "show.prj").string()};
    prompts.openAnswers = {(dir / "other.prj").string()};
    Click(test::MainWindowWidgets(Main()).openButton);
    EXPECT_EQ(prompts.Count("open"), 0u);
    EXPECT_NE(Edit().project, other);

    // Tak and a save that works: then the close goes ahead.
    prompts.yesNoCancelAnswers = {Answer::Yes};
    prompts.saveAnswers = {(dir / "show.prj").string()};
    EXPECT_TRUE(CloseMain());
    EXPECT_EQ(DecodeProject(ReadBytes(dir / "show.prj")), Edit().project);
}

TEST_F(UnsavedWorkTest, TheStarFollowsTheProjectAgainstItsFile) {
    // Stored with no change: no "*".
    Click(test::ProgramEditorWidgets(EditorWindow()).storeButton);
    EXPECT_EQ(Title(), "ORX zeridud: [  ]");

    prompts.saveAnswers = {(dir / "show.prj").string()};
    Click(test::MainWindowWidgets(Main()).saveAsButton);
    ASSERT_EQ(Title(), "ORX zeridud: [ show.prj ]");

    // "Zapisz jako..." cancelled keeps the name.
    Click(test::MainWindowWidgets(Main()).saveAsButton);
    EXPECT_EQ(Title(), "ORX zeridud: [ show.prj ]");

    // A damaged file in "Otwórz" changes neither the project nor the mark.
    Click(test::ProgramEditorWidgets(EditorWindow()).addSceneButton);
    Click(test::ProgramEditorWidgets(EditorWindow()).storeButton);
    ASSERT_EQ(Title(), "ORX zeridud: [ show.prj ]*");
    const Project before = Edit().project;
    WriteBytes(dir / "bad.prj", {1, 0, 0, 0, 9});
    prompts.yesNoCancelAnswers = {Answer::No};
    prompts.openAnswers = {(dir / "bad.prj").string()};
    Click(test::MainWindowWidgets(Main()).openButton);
    EXPECT_EQ(prompts.Count("message"), 1u);
    EXPECT_EQ(Edit().project, before);
    EXPECT_EQ(Title(), "ORX zeridud: [ show.prj ]*");

    // Answered No, then the dialog cancelled: still "*".
    prompts.yesNoCancelAnswers = {Answer::No};
    Click(test::MainWindowWidgets(Main()).openButton);
    EXPECT_EQ(Title(), "ORX zeridud: [ show.prj ]*");
}

TEST_F(UnsavedWorkTest, CopyTakesTheCurrentSceneAsTheUserSeesIt) {
    {
        auto lock = Edit().Lock();
        lock.WorkingScene().channels[5] = 201;  // a fader move, not yet stored anywhere
    }
    Click(test::ProgramEditorWidgets(EditorWindow()).copyScenesButton);
    Click(test::ProgramEditorWidgets(EditorWindow()).takeCopyButton);
    ASSERT_EQ(EditorWindow().Editor().sceneClipboard.size(), 1u);
    EXPECT_EQ(EditorWindow().Editor().sceneClipboard[0].channels[5], 201);
}

// Ctrl+Z never brings one project's scenes into another: a project read by "Otwórz" or again at
// the fixture table's OK starts with no history.
TEST_F(UnsavedWorkTest, EveryProjectReadStartsAFreshHistory) {
    const Project other = MakeProject(4, 11);
    WriteBytes(dir / "other.prj", EncodeProject(other));
    auto undo = [&] { QTest::keySequence(&EditorWindow(), QKeySequence::Undo); };

    EditScene();
    Click(test::ProgramEditorWidgets(EditorWindow()).storeButton);
    prompts.yesNoCancelAnswers = {Answer::No};  // the project with its "*" need not be saved
    prompts.openAnswers = {(dir / "other.prj").string()};
    Click(test::MainWindowWidgets(Main()).openButton);
    ASSERT_EQ(Edit().project, other);
    undo();
    EXPECT_EQ(Edit().CopyOfScenes().Scenes(), other.programs[0].scenes);
    EXPECT_FALSE(EditorWindow().Editor().CanUndo());

    // The same after the working file was read again.
    EditScene();
    Click(test::ProgramEditorWidgets(EditorWindow()).storeButton);
    prompts.yesNoCancelAnswers = {Answer::No};
    prompts.openAnswers = {std::nullopt};  // a cancelled "Otwórz" reads the working file again
    Click(test::MainWindowWidgets(Main()).openButton);
    const auto reread = Edit().CopyOfScenes().Scenes();
    undo();
    EXPECT_EQ(Edit().CopyOfScenes().Scenes(), reread);
}

// A shutdown's SIGTERM with scenes not yet stored: the converter closes on the way out, and the next
// start in the same folder offers the scenes back.
TEST_F(UnsavedWorkTest, ASignalKeepsUnstoredScenesForTheNextStart) {
    EditScene();
    const std::vector<Scene> edited = Edit().CopyOfScenes().Scenes();
    int caught = 0;
    {
        StopSignals stopSignals([&](int signal) {
            caught = signal;
            app->StopOnSignal();
        });
        ::raise(SIGTERM);
        for (int i = 0; i < 200 && caught == 0; ++i) QTest::qWait(10);
    }
    ASSERT_EQ(caught, SIGTERM);
    app.reset();
    std::ifstream trace(dir / "trace.txt");
    std::string line, last;
    while (std::getline(trace, line)) last = line;
    EXPECT_EQ(last.substr(last.find(' ') + 1), "close");

    prompts.shown.clear();
    prompts.yesNoAnswers = {true};
    Start();
    app->OfferUnsavedWork();
    ASSERT_EQ(Questions().size(), 1u);
    EXPECT_TRUE(Questions()[0].starts_with("Przywrócić niezapisane zmiany z ")) << Questions()[0];
    EXPECT_EQ(Edit().CurrentProgram(), 0);
    EXPECT_EQ(Edit().CopyOfScenes().Scenes(), edited);
    EXPECT_TRUE(EditorWindow().Editor().HasUnstoredEdits());
    EXPECT_TRUE(EditorWindow().isVisible());
}

// The copy is there exactly while something is unsaved, written by the editor itself shortly after
// each change (a save included); "Nie" at the next start and a closed editor leave none.
TEST_F(UnsavedWorkTest, TheCopyFollowsTheWorkAndEndedWorkLeavesNone) {
    app->OfferUnsavedWork();
    EXPECT_TRUE(Questions().empty());
    const std::string copy = app->UnsavedWork().CopyFile();
    auto copyComesTo = [&](bool there) {
        return QTest::qWaitFor([&] { return std::filesystem::exists(copy) == there; }, 5000);
    };
    EXPECT_FALSE(std::filesystem::exists(copy));
    EditScene();
    EXPECT_TRUE(copyComesTo(true));
    Click(test::ProgramEditorWidgets(EditorWindow())
              .storeButton);  // in the project and the working file, but not in a project file
    QTest::qWait(1500);
    EXPECT_TRUE(std::filesystem::exists(copy));
    prompts.saveAnswers = {(dir / "show.prj").string()};
    Click(test::MainWindowWidgets(Main()).saveButton);
    EXPECT_TRUE(copyComesTo(false));

    // Ended as by kill -9, then "Nie".
    EditScene();
    ASSERT_TRUE(copyComesTo(true));
    app.reset();
    prompts.yesNoAnswers = {false};
    Start();
    app->OfferUnsavedWork();
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_FALSE(EditorWindow().Editor().HasUnstoredEdits());

    EditScene();
    ASSERT_TRUE(copyComesTo(true));
    app->DiscardUnsavedWork();
    EXPECT_FALSE(std::filesystem::exists(copy));
}

// The copy holds the user's show: for their eyes only, and only theirs is offered back. When it
// cannot be written the line under the output's status says so at once, and so does standard error
// when a signal then ends the editor.
TEST_F(UnsavedWorkTest, TheCopyIsTheUsersOwnAndItsLossIsToldAtOnce) {
    app->OfferUnsavedWork();
    const std::string copy = app->UnsavedWork().CopyFile();
    const std::string folder = std::filesystem::path(copy).parent_path().string();
    auto mode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    EditScene();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(copy); }, 5000));
    EXPECT_EQ(mode(copy), 0600u);
    EXPECT_EQ(mode(folder), 0700u);
    EXPECT_TRUE(app->UnsavedWork().Problem().Empty());

    struct Case {
        const char* label;
        std::function<void()> breakIt, mendIt;
        const char* says;
        const char* reason;
    };
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY}, tiny{64, RLIM_INFINITY};
    std::vector<Case> cases{{"file_size_limit", [&] { ::setrlimit(RLIMIT_FSIZE, &tiny); },
                             [&] { ::setrlimit(RLIMIT_FSIZE, &unlimited); }, "Plik jest za duży.",
                             "File too large"}};
    if (::geteuid() == 0)  // a mode would not bind root; a folder of another user does
        cases.push_back({"folder_of_another_user", [&] { (void)!::chown(folder.c_str(), 65534, 65534); },
                         [&] { (void)!::chown(folder.c_str(), 0, 0); }, "Brak uprawnień do zapisu.",
                         "Operation not permitted"});
    ::signal(SIGXFSZ, SIG_IGN);  // as the editor does
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.breakIt();
        EditScene();
        const std::string problem = std::string("Kopia niezapisanych zmian nie została zapisana: ") + c.says;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Polish(app->UnsavedWork().Problem()) == problem; }, 5000))
            << app->UnsavedWork().Problem();
        auto* line = Main().findChild<QLabel*>("outputStatusLabel");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->text().contains(QString::fromStdString(problem))) << line->text().toStdString();

        // Through a pipe, which no file size limit binds.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        std::fflush(stderr);
        const int saved = ::dup(2);
        ::dup2(pipeEnds[1], 2);
        app->StopOnSignal();
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        ::close(pipeEnds[1]);
        std::string said(4096, '\0');
        said.resize(size_t(std::max<ssize_t>(0, ::read(pipeEnds[0], said.data(), said.size()))));
        ::close(pipeEnds[0]);
        c.mendIt();
        EXPECT_EQ(said, "zeridud: the unsaved work could not be kept in " + copy + ": " + c.reason + "\n");
        app.reset();
        Start();
        prompts.yesNoAnswers = {false};
        app->OfferUnsavedWork();
    }

    // Another user's copy under our name is not offered, nor removed.
    if (::geteuid() != 0) return;
    EditScene();
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(copy); }, 5000));
    app.reset();
    ASSERT_EQ(::chown(copy.c_str(), 65534, 65534), 0);
    prompts.shown.clear();
    Start();
    app->OfferUnsavedWork();
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(std::filesystem::exists(copy));
}

// True when process `pid` holds a lock (the kernel's list of locks says so: asking for one could
// make the editor find its working file taken).
bool HoldsALock(pid_t pid) {
    std::ifstream locks("/proc/locks");
    const std::string held = " " + std::to_string(pid) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find("FLOCK") != std::string::npos && line.find(held) != std::string::npos) return true;
    return false;
}

// What is open when the signal comes, at the start of the real editor or after it.
enum class Moment {
    Running,             // the main window, nothing asked
    RestoreQuestion,     // "Przywrócić niezapisane zmiany z ...?"
    LockWarning,         // no lock on the working file could be taken
    DamagedWorkingFile,  // the "Error" box about a damaged "config.led"
    NoConverter,         // the "Error" box that no converter was found (no recording asked for)
    FileSizeLimit,       // running under a file size limit that the recording has passed
};

struct StopCase {
    const char* label;
    int signal;
    Moment moment;
    bool copyLeft;  // an earlier run left a copy of unsaved work
};

class EditorProcessTest : public ::testing::TestWithParam<StopCase> {};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.label; }

// The real editor ended by a shutdown or a closed session, whatever box is open: it exits by itself
// with the converter closed, and a copy an earlier run left stays, even when the signal ends the
// question about it.
TEST_P(EditorProcessTest, StopSignalsEndItCleanlyAndKeepWhatWasLeft) {
    const auto& c = GetParam();
    TempDir dir;
    const auto shown = EncodeProject(MakeProject(6, 3));
    WriteBytes(dir / "config.led",
               c.moment == Moment::DamagedWorkingFile ? std::vector<uint8_t>{1, 2, 3} : shown);
    const std::string data = (dir / "data").string(), trace = (dir / "trace.txt").string();
    const std::string marker = (dir / "lock-refused").string();
    const std::string working = AbsoluteWorkingFile((dir / "config.led").string());
    const std::string copy = UnsavedWorkFileName(data + "/zeridud/zeridud", working);
    if (c.copyLeft) {
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        WriteBytes(copy, EncodeUnsavedWork({1, working, "", true, MakeProject(1, 9), std::nullopt}));
    }
    // Made before the fork: the child of a process with threads only calls what is safe there.
    std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "XDG_DATA_HOME=" + data,
                                         "XDG_CONFIG_HOME=" + (dir / "config").string()};
    for (const char* name : {"HOME", "PATH", "TSAN_OPTIONS", "ASAN_OPTIONS"})
        if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
    if (c.moment == Moment::LockWarning) {
        environment.push_back(std::string("LD_PRELOAD=") + FAIL_WRITE_SHIM);
        environment.push_back("ZERIDUD_FLOCK_FAILS=" + marker);
        environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    }
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string folder = dir.Path().string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        if (c.moment == Moment::FileSizeLimit) {
            rlimit limit{16 << 10, 16 << 10};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (c.moment == Moment::NoConverter)  // the converter, which this machine has not got
            ::execle(ZERIDUD_EDITOR, ZERIDUD_EDITOR, "--output", "usb", static_cast<char*>(nullptr),
                     envp.data());
        else
            ::execle(ZERIDUD_EDITOR, ZERIDUD_EDITOR, "--dmx-trace", trace.c_str(),
                     static_cast<char*>(nullptr), envp.data());
        ::_exit(127);
    }
    // Until the moment has come: what the editor leaves on disk on its way there, then a little
    // longer for the box to open.
    auto waitFor = [](const std::string& path) {
        for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) QTest::qWait(10);
    };
    switch (c.moment) {
        case Moment::LockWarning:
            waitFor(marker);
            break;
        case Moment::NoConverter:
            // The editor holds the working file's lock from before its windows are made.
            for (int i = 0; i < 500 && !HoldsALock(pid); ++i) QTest::qWait(10);
            break;
        case Moment::DamagedWorkingFile:
            waitFor((dir / "config.led.damaged-1").string());
            break;
        case Moment::FileSizeLimit:
            waitFor(trace);
            for (int i = 0; i < 500 && std::filesystem::file_size(trace) < (16 << 10); ++i) QTest::qWait(10);
            break;
        case Moment::Running:
        case Moment::RestoreQuestion:
            waitFor(trace);  // frames on the line: the windows are up
            break;
    }
    QTest::qWait(300);
    ::kill(pid, c.signal);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    if (c.moment == Moment::FileSizeLimit) {
        EXPECT_EQ(std::filesystem::file_size(trace), 16u << 10);  // cut off by the limit, not by a death
    } else if (c.moment != Moment::NoConverter) {
        EXPECT_EQ(last.substr(last.find(' ') + 1), "close");
    }
    EXPECT_EQ(std::filesystem::exists(copy), c.copyLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorProcessTest,
    ::testing::Values(StopCase{"sigterm_running", SIGTERM, Moment::Running, false},
                      StopCase{"sighup_running", SIGHUP, Moment::Running, false},
                      StopCase{"sigterm_during_the_restore_question", SIGTERM, Moment::RestoreQuestion, true},
                      StopCase{"sighup_during_the_restore_question", SIGHUP, Moment::RestoreQuestion, true},
                      StopCase{"sigterm_during_the_lock_warning", SIGTERM, Moment::LockWarning, true},
                      StopCase{"sigterm_during_the_damaged_working_file_box", SIGTERM,
                               Moment::DamagedWorkingFile, true},
                      StopCase{"sigterm_during_the_no_converter_box", SIGTERM, Moment::NoConverter, true},
                      StopCase{"sigterm_past_a_file_size_limit", SIGTERM, Moment::FileSizeLimit, false}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zeridud

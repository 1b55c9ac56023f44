// In-place saves of a hard-linked show cut off by kill -9 at every write they make, through the real
// zeridud-cli with the fault shim preloaded, and what every reader of the file's other name makes of
// them afterwards.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "cli/run_cli.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "files/file_io.h"
#include "files/project_file.h"
#include "files/show_json.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"

namespace zeridud {
namespace {

using test::ReadBytes;
using test::WriteBytes;

constexpr uid_t OtherUser = 65534;

// `count` scenes whose channels spell `mark`.
Project MarkedProject(const std::string& mark, size_t count) {
    Project project;
    Scene scene;
    std::copy(mark.begin(), mark.end(), scene.channels.begin());
    project.programs[0].scenes.assign(count, scene);
    return project;
}

struct Run {
    int status = -1;
    std::string out, err;
};

struct Faults {
    std::map<std::string, std::string> env;  // for the shim
    bool asOther = false;                    // run as OtherUser
    bool inPidNamespace = false;             // a fresh pid namespace, as after a reboot
};

// zeridud-cli with its saves' copies under `data` and the shim preloaded with `faults`.
Run RunCli(const std::vector<std::string>& args, const test::TempDir& dir, const std::string& data,
           const Faults& faults = {}) {
    const std::string outPath = dir.Path("out.txt"), errPath = dir.Path("err.txt");
    std::vector<std::string> all;
    // The tool is not the namespace's first process, which no signal from inside could kill, but
    // the second: the id that a system's kthreadd always has.
    if (faults.inPidNamespace)
        all = {"unshare", "--pid", "--fork", "--kill-child", "sh", "-c", "\"$@\"", "sh"};
    all.push_back(ZERIDUD_CLI_PATH);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        if (!faults.env.empty()) ::setenv("LD_PRELOAD", FAIL_WRITE_SHIM, 1);
        for (const auto& [name, value] : faults.env) ::setenv(name.c_str(), value.c_str(), 1);
        if (faults.asOther &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(OtherUser, OtherUser, OtherUser) != 0 ||
             ::setresuid(OtherUser, OtherUser, OtherUser) != 0))
            ::_exit(125);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    Run run;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = test::ReadText(outPath);
    run.err = test::ReadText(errPath);
    return run;
}

Faults KillAtWrite(size_t write, bool inPidNamespace = false) {
    return {{{"ZERIDUD_WRITE_PIECE", "300"}, {"ZERIDUD_KILL_AT_WRITE", std::to_string(write)}},
            false,
            inPidNamespace};
}

// venue/show.prj and its second name venue/kopia.prj, the JSON inputs for `build`, and the data
// folder where in-place saves keep their copies.
struct Venue {
    test::TempDir dir;
    std::string file = dir.Path("venue/show.prj"), other = dir.Path("venue/kopia.prj"),
                data = dir.Path("data");
    std::string copies = data + "/zeridud";
    Project oldProject, newProject, later = MarkedProject("PÓŹNIEJ", 3);
    std::vector<uint8_t> oldBytes, newBytes;

    Venue(size_t oldScenes, size_t newScenes)
        : oldProject(MarkedProject("STARE-BAJTY", oldScenes)),
          newProject(MarkedProject("NOWE-BAJTY", newScenes)) {
        oldBytes = EncodeProject(oldProject);
        newBytes = EncodeProject(newProject);
        std::filesystem::create_directories(dir.Path("venue"));
        std::filesystem::create_directories(data);
        std::ofstream(dir.Path("new.json")) << ProjectToJson(newProject);
        std::ofstream(dir.Path("later.json")) << ProjectToJson(later);
        WriteBytes(file, oldBytes);
        std::filesystem::create_hard_link(file, other);
        // The editor's reads in this process find the same copies.
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    // Back to the old bytes, with no copy left from the last round.
    void Reset() {
        std::filesystem::remove_all(copies);
        WriteBytes(file, oldBytes);
    }
    Run Save(const Faults& faults) {
        return RunCli({"build", dir.Path("new.json"), file}, dir, data, faults);
    }
    std::set<std::string> Copies() const {
        std::set<std::string> names;
        if (std::filesystem::exists(copies))
            for (const auto& e : std::filesystem::directory_iterator(copies))
                names.insert(e.path().filename());
        return names;
    }
    // Kills the save at one write after another until one leaves the file torn, neither its old
    // bytes nor its new ones, and leaves it so; false when none does.
    bool Tear() {
        for (size_t k = 1; k < 200; ++k) {
            Reset();
            if (Save(KillAtWrite(k)).status != 128 + SIGKILL) break;
            const auto left = ReadBytes(file);
            if (left != oldBytes && left != newBytes) return true;
        }
        return false;
    }
};

bool Whole(const std::vector<uint8_t>& bytes, const Venue& venue) {
    return bytes == venue.oldBytes || bytes == venue.newBytes;
}

enum class Reader { Dump, Editor, BuildOver };

struct KillCase {
    const char* label;
    size_t oldScenes, newScenes;
    bool inPidNamespace;
};

class KillAtEveryWriteTest : public ::testing::TestWithParam<KillCase> {};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.label; }

// Whatever write the kill strikes, every reader of the other name gets the old show or the new one
// whole, or a later save through that name, and that later save is never undone.
TEST_P(KillAtEveryWriteTest, NoReaderOfAnyNameTakesATornShowAndNoLaterSaveIsUndone) {
    const auto& c = GetParam();
    Venue venue(c.oldScenes, c.newScenes);
    if (c.inPidNamespace && RunCli({"--help"}, venue.dir, venue.data, {{}, false, true}).status != 0)
        GTEST_SKIP() << "no pid namespace can be made here";
    const std::string oldJson = ProjectToJson(venue.oldProject), newJson = ProjectToJson(venue.newProject);
    size_t torn = 0, kills = 0;
    for (size_t k = 1;; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        ASSERT_LT(k, 200u) << "the save never completed";
        venue.Reset();
        auto cut = venue.Save(KillAtWrite(k, c.inPidNamespace));
        if (cut.status == 0) {
            EXPECT_EQ(ReadBytes(venue.other), venue.newBytes);
            break;
        }
        ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.err;
        ++kills;
        if (!Whole(ReadBytes(venue.file), venue)) ++torn;

        switch (static_cast<Reader>(k % 3)) {
            case Reader::Dump: {
                auto dump = RunCli({"dump", venue.other}, venue.dir, venue.data);
                ASSERT_EQ(dump.status, 0) << dump.err;
                EXPECT_TRUE(dump.out == oldJson || dump.out == newJson) << dump.out.substr(0, 200);
                break;
            }
            case Reader::Editor: {
                ScriptedPrompts prompts;
                Project project;
                std::string name;
                EXPECT_TRUE(
                    LoadProjectFile(project, venue.other, prompts, name, venue.dir.Path("config.led")));
                EXPECT_TRUE(project == venue.oldProject || project == venue.newProject);
                EXPECT_EQ(ReadBytes(venue.dir.Path("config.led")), EncodeProject(project));
                break;
            }
            case Reader::BuildOver: {
                auto build =
                    RunCli({"build", venue.dir.Path("later.json"), venue.other}, venue.dir, venue.data);
                ASSERT_EQ(build.status, 0) << build.err;
                break;
            }
        }
        const auto bytes = ReadBytes(venue.other);
        EXPECT_EQ(ReadBytes(venue.file), bytes);
        EXPECT_TRUE(Whole(bytes, venue) || bytes == EncodeProject(venue.later));
        EXPECT_EQ(venue.Copies(), std::set<std::string>{}) << "no copy outlives its resolution";

        // A later save by the first name, then a read by the other: the later bytes stay.
        auto later = RunCli({"build", venue.dir.Path("later.json"), venue.file}, venue.dir, venue.data);
        ASSERT_EQ(later.status, 0) << later.err;
        auto again = RunCli({"dump", venue.other}, venue.dir, venue.data);
        EXPECT_EQ(again.out, ProjectToJson(venue.later));
        EXPECT_EQ(again.err, "");
    }
    EXPECT_GT(kills, 3u);
    EXPECT_GT(torn, 0u) << "no kill tore the file: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, KillAtEveryWriteTest,
                         ::testing::Values(KillCase{"longer", 2, 40, false},
                                           KillCase{"shorter", 40, 2, false},
                                           KillCase{"shorter_in_a_pid_namespace", 40, 2, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Killed after the new bytes were flushed, before the copy went: every reader keeps the new file,
// by either name, and says so.
TEST(InterruptedSave, KilledAfterTheFlushTheNewFileStays) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "the editor" : "dump");
        Venue venue(2, 40);
        auto cut = venue.Save({{{"ZERIDUD_FAULT", "killed-after-fsync"},
                                {"ZERIDUD_FAULT_CONTAINING", "NOWE-BAJTY"},
                                {"ZERIDUD_FAULT_SKIP", "1"}}});  // the copy's write, then the file's
        ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.err;
        ASSERT_EQ(venue.Copies().size(), 1u);
        if (editor) {
            ScriptedPrompts prompts;
            Project project;
            std::string name;
            EXPECT_TRUE(LoadProjectFile(project, venue.other, prompts, name, venue.dir.Path("config.led")));
            EXPECT_EQ(project, venue.newProject);
            EXPECT_EQ(
                prompts.Messages(),
                std::vector<std::string>{"Poprzedni zapis pliku „" + venue.other +
                                         "” został przerwany; nowa zawartość była już zapisana w całości i "
                                         "została zachowana."});
        } else {
            auto dump = RunCli({"dump", venue.other}, venue.dir, venue.data);
            EXPECT_EQ(dump.status, 0);
            EXPECT_EQ(dump.out, ProjectToJson(venue.newProject));
            EXPECT_EQ(dump.err, "zeridud-cli dump: an earlier save of " + venue.other +
                                    " was interrupted; its new contents were complete and are kept\n");
        }
        EXPECT_EQ(ReadBytes(venue.file), venue.newBytes);
        EXPECT_EQ(venue.Copies(), std::set<std::string>{});
    }
}

// A file restored from a backup after the crash is neither of the save's byte runs: it is left as it
// is, the copy is set aside and the user is told where.
TEST(InterruptedSave, AFileReplacedSinceTheCrashIsNeverOverwritten) {
    Venue venue(40, 2);
    ASSERT_TRUE(venue.Tear());
    const auto backup = EncodeProject(MarkedProject("Z-KOPII", 5));
    WriteBytes(venue.file, backup);  // same file, other bytes: restored in place

    ScriptedPrompts prompts;
    Project project;
    std::string name;
    EXPECT_TRUE(LoadProjectFile(project, venue.other, prompts, name, venue.dir.Path("config.led")));
    EXPECT_EQ(EncodeProject(project), backup);
    EXPECT_EQ(ReadBytes(venue.file), backup);
    const auto copies = venue.Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies.begin()->starts_with("set-aside-")) << *copies.begin();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0],
              "Poprzedni zapis pliku „" + venue.other +
                  "” został przerwany; od tamtej pory plik został zmieniony lub zastąpiony, "
                  "więc go nie nadpisano. Kopię z tamtego zapisu odłożono w „" +
                  venue.copies + "/" + *copies.begin() + "”.");
    // Set aside, it is found by nobody again.
    auto dump = RunCli({"dump", venue.file}, venue.dir, venue.data);
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.err, "");
    EXPECT_EQ(ReadBytes(venue.file), backup);
}

// `program` of a torn show by its other name sends the show that was in the file whole, never the mix.
TEST(InterruptedSave, ProgramByTheOtherNameSendsAWholeShow) {
    Venue venue(40, 2);
    ASSERT_TRUE(venue.Tear());
    const std::string firmware = venue.dir.Path("fw.upg"), trace = venue.dir.Path("trace.txt");
    WriteBytes(firmware, testing::MakeFirmwareFile(88, 9));
    ScriptedPrompts prompts;
    Project old = venue.oldProject;
    const int oldCount = ProgrammingSession(prompts, firmware).Prepare(old).sceneCount;

    auto run =
        RunCli({"program", venue.other, "--firmware", firmware, "--dmx-trace", trace}, venue.dir, venue.data);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find(" in ")), "programmed " + std::to_string(oldCount) + " scenes");
    EXPECT_NE(run.err.find("an earlier save of " + venue.other +
                           " was interrupted; its previous contents were "
                           "restored"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(venue.file), venue.oldBytes);
}

// Where no copy can be kept the save refuses before it touches the file, and says why.
TEST(InterruptedSave, NoCopyNoInPlaceSave) {
    enum class Setup { FullDisk, ReadOnly, OthersFolder, FolderNotFlushed };
    struct Case {
        const char* label;
        Setup setup;
        const char* says;
    };
    const Case cases[] = {
        {"full_data_folder", Setup::FullDisk, "No space left on device"},
        {"read_only_data_folder", Setup::ReadOnly, "Permission denied"},
        {"data_folder_of_another_user", Setup::OthersFolder, "Operation not permitted"},
        // The copy is whole but its name might not outlast a power cut.
        {"copy_name_not_flushed", Setup::FolderNotFlushed, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if ((c.setup == Setup::ReadOnly || c.setup == Setup::OthersFolder) && ::geteuid() != 0)
            continue;  // needs root to be or make another user
        Venue venue(40, 2);
        std::filesystem::create_directories(venue.copies);
        Faults faults;
        if (c.setup == Setup::FullDisk) faults.env = {{"ZERIDUD_FAIL_WRITE_CONTAINING", "NOWE-BAJTY"}};
        if (c.setup == Setup::FolderNotFlushed) faults.env = {{"ZERIDUD_FOLDER_FSYNC_FAILS", "1"}};
        if (c.setup == Setup::ReadOnly) {
            // Run as a user whom the mode binds: root writes anywhere.
            faults.asOther = true;
            ::chmod(venue.dir.Path().c_str(), 0755);
            for (const std::string& path : {venue.dir.Path("venue"), venue.data, venue.copies, venue.file})
                ASSERT_EQ(::chown(path.c_str(), OtherUser, OtherUser), 0);
            ::chmod(venue.copies.c_str(), 0500);
        }
        if (c.setup == Setup::OthersFolder) {
            ASSERT_EQ(::chown(venue.copies.c_str(), OtherUser, OtherUser), 0);
        }

        auto run = venue.Save(faults);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zeridud-cli build: " + venue.file + ": cannot write: " + c.says + "\n");
        EXPECT_EQ(ReadBytes(venue.other), venue.oldBytes);
        ::chmod(venue.copies.c_str(), 0700);
        EXPECT_EQ(venue.Copies(), std::set<std::string>{});
    }
}

// A failing flush puts every old byte back, and the copy goes once they are on disk.
TEST(InterruptedSave, FailedFlushInPlacePutsTheWholeOldFileBack) {
    Venue venue(40, 2);
    auto run = venue.Save({{{"ZERIDUD_FAULT", "fsync-fails"},
                            {"ZERIDUD_FAULT_CONTAINING", "NOWE-BAJTY"},
                            {"ZERIDUD_FAULT_SKIP", "1"}}});  // the copy's write, then the file's
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zeridud-cli build: " + venue.file + ": cannot write: Input/output error\n");
    EXPECT_EQ(ReadBytes(venue.other), venue.oldBytes);
    EXPECT_EQ(venue.Copies(), std::set<std::string>{});
}

}  // namespace
}  // namespace zeridud

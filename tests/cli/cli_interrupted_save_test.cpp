// In-place saves of a hard-linked show cut off by kill -9 at every write they make, through the real
// zeridud-cli with the fault shim preloaded, and what every reader of the file's other name makes of
// them afterwards, with a data folder of its own.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "cli/run_cli.h"
#include "controller/programming_fixtures.h"
#include "controller/programming_session.h"
#include "files/file_io.h"
#include "files/in_place_save.h"
#include "files/project_file.h"
#include "files/show_json.h"
#include "platform/scripted_prompts.h"
#include "reachable_copy.h"
#include "temp_dir.h"
#include "worded.h"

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
    // Another user may not reach the build tree.
    all.push_back(faults.asOther ? test::ReachableCopy(ZERIDUD_CLI_PATH) : ZERIDUD_CLI_PATH);
    const std::string shim = faults.asOther ? test::ReachableCopy(FAIL_WRITE_SHIM) : FAIL_WRITE_SHIM;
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
        if (!faults.env.empty()) ::setenv("LD_PRELOAD", shim.c_str(), 1);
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

// venue/show.prj and its second name venue/kopia.prj, the JSON inputs for `build`, the saver's data
// folder and another one for the readers (another user's, another machine's).
struct Venue {
    test::TempDir dir;
    std::string file = dir.Path("venue/show.prj"), other = dir.Path("venue/kopia.prj"),
                data = dir.Path("data"), readerData = dir.Path("reader-data");
    std::string copy = file + ".before-save";
    Project oldProject, newProject, later = MarkedProject("PÓŹNIEJ", 3);
    std::vector<uint8_t> oldBytes, newBytes;

    Venue(size_t oldScenes, size_t newScenes)
        : oldProject(MarkedProject("STARE-BAJTY", oldScenes)),
          newProject(MarkedProject("NOWE-BAJTY", newScenes)) {
        oldBytes = EncodeProject(oldProject);
        newBytes = EncodeProject(newProject);
        std::filesystem::create_directories(dir.Path("venue"));
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(readerData);
        std::ofstream(dir.Path("new.json")) << ProjectToJson(newProject);
        std::ofstream(dir.Path("later.json")) << ProjectToJson(later);
        WriteBytes(file, oldBytes);
        std::filesystem::create_hard_link(file, other);
        ::setenv("XDG_DATA_HOME", readerData.c_str(), 1);
    }
    // Back to the old bytes, with no copy left from the last round.
    void Reset() {
        std::filesystem::remove(copy);
        WriteBytes(file, oldBytes);
    }
    Run Save(const Faults& faults) {
        return RunCli({"build", dir.Path("new.json"), file}, dir, data, faults);
    }
    Run Read(const std::vector<std::string>& args) { return RunCli(args, dir, readerData); }
    // Kills the save at one write after another until one leaves the file marked as cut off, naming
    // its copy, and leaves it so; false when none does.
    bool Tear() {
        for (size_t k = 1; k < 200; ++k) {
            Reset();
            if (Save(KillAtWrite(k)).status != 128 + SIGKILL) break;
            auto mark = ParseCutOffMark(ReadBytes(file));
            if (mark && !mark->copyPath.empty()) return true;
        }
        return false;
    }
    std::string CutOffReason() const {
        return "cannot read: a save of this file was cut off and left it incomplete; its previous contents "
               "are in " +
               copy;
    }
};

enum class Reader { Dump, Editor, BuildOver };

struct KillCase {
    const char* label;
    size_t oldScenes, newScenes;
    bool inPidNamespace;
};

class KillAtEveryWriteTest : public ::testing::TestWithParam<KillCase> {};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.label; }

// Whatever write the kill strikes, the file holds the old show whole, the new one whole, or says in
// its first bytes that it was cut off and where the old one is; every reader of the other name, with
// a data folder of its own, gets a whole show or that refusal, and no read changes a byte.
TEST_P(KillAtEveryWriteTest, NoReaderOfAnyNameTakesATornShow) {
    const auto& c = GetParam();
    Venue venue(c.oldScenes, c.newScenes);
    if (c.inPidNamespace && RunCli({"--help"}, venue.dir, venue.data, {{}, false, true}).status != 0)
        GTEST_SKIP() << "no pid namespace can be made here";
    const std::string oldJson = ProjectToJson(venue.oldProject), newJson = ProjectToJson(venue.newProject);
    size_t marked = 0, kills = 0;
    for (size_t k = 1;; ++k) {
        SCOPED_TRACE("killed at write " + std::to_string(k));
        ASSERT_LT(k, 200u) << "the save never completed";
        venue.Reset();
        auto cut = venue.Save(KillAtWrite(k, c.inPidNamespace));
        if (cut.status == 0) {
            EXPECT_EQ(ReadBytes(venue.other), venue.newBytes);
            EXPECT_FALSE(std::filesystem::exists(venue.copy));
            break;
        }
        ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.err;
        ++kills;
        const auto left = ReadBytes(venue.file);
        const bool whole = left == venue.oldBytes || left == venue.newBytes;
        // Cut short, the mark may not name its copy, but it still begins with the byte no show does.
        std::string copyPath;
        if (!whole) {
            ++marked;
            ASSERT_FALSE(left.empty());
            ASSERT_EQ(left[0], 0) << "a torn file that does not say so";
            if (auto mark = ParseCutOffMark(left)) copyPath = mark->copyPath;
            if (!copyPath.empty()) {
                EXPECT_EQ(copyPath, venue.copy);
            }
            EXPECT_EQ(ReadBytes(venue.copy), venue.oldBytes);
        }

        switch (static_cast<Reader>(k % 3)) {
            case Reader::Dump: {
                auto dump = venue.Read({"dump", venue.other});
                if (whole) {
                    ASSERT_EQ(dump.status, 0) << dump.err;
                    EXPECT_EQ(dump.out, left == venue.oldBytes ? oldJson : newJson);
                } else {
                    EXPECT_EQ(dump.status, 1);
                    EXPECT_EQ(dump.out, "");
                    if (!copyPath.empty()) {
                        EXPECT_EQ(dump.err,
                                  "zeridud-cli dump: " + venue.other + ": " + venue.CutOffReason() + "\n");
                    }
                }
                EXPECT_EQ(ReadBytes(venue.file), left) << "a read wrote";
                break;
            }
            case Reader::Editor: {
                ScriptedPrompts prompts;
                Project project;
                std::string name;
                const std::string working = venue.dir.Path("config.led");
                std::filesystem::remove(working);
                EXPECT_EQ(LoadProjectFile(project, venue.other, prompts, name, working), whole);
                if (whole) {
                    EXPECT_EQ(EncodeProject(project), left);
                } else {
                    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
                    if (!copyPath.empty()) {
                        EXPECT_EQ(Polish(prompts.Messages())[0],
                                  "Plik „" + venue.other +
                                      "” jest uszkodzony lub niekompletny.\nZapis tego pliku "
                                      "został przerwany i plik jest niekompletny. Jego "
                                      "poprzednia zawartość jest w „" +
                                      venue.copy + "”.");
                    }
                    EXPECT_FALSE(std::filesystem::exists(working));
                }
                EXPECT_EQ(ReadBytes(venue.file), left) << "a read wrote";
                break;
            }
            case Reader::BuildOver: {
                // Whoever writes the file whole again through the other name keeps the old copy.
                auto build = venue.Read({"build", venue.dir.Path("later.json"), venue.other});
                ASSERT_EQ(build.status, 0) << build.err;
                EXPECT_EQ(ReadBytes(venue.file), EncodeProject(venue.later));
                if (!whole) {
                    EXPECT_EQ(ReadBytes(venue.copy), venue.oldBytes);
                }
                break;
            }
        }
    }
    EXPECT_GT(kills, 3u);
    EXPECT_GT(marked, 0u) << "no kill tore the file: the case shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Cases, KillAtEveryWriteTest,
                         ::testing::Values(KillCase{"longer", 2, 40, false},
                                           KillCase{"shorter", 40, 2, false},
                                           KillCase{"shorter_in_a_pid_namespace", 40, 2, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// Killed after the new bytes were flushed, before the copy went: every reader takes the new file, by
// either name, and nothing is said; the next save replaces the stale copy.
TEST(InterruptedSave, KilledAfterTheLastFlushTheNewFileStays) {
    Venue venue(2, 40);
    // The copy's write, the mark's, the bytes past the mark; then the bytes under it.
    auto cut = venue.Save({{{"ZERIDUD_FAULT", "killed-after-fsync"},
                            {"ZERIDUD_FAULT_CONTAINING", "NOWE-BAJTY"},
                            {"ZERIDUD_FAULT_SKIP", "1"}}});
    ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.err;
    ASSERT_EQ(ReadBytes(venue.file), venue.newBytes);
    EXPECT_EQ(ReadBytes(venue.copy), venue.oldBytes);
    auto dump = venue.Read({"dump", venue.other});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out, ProjectToJson(venue.newProject));
    EXPECT_EQ(dump.err, "");
    auto again = RunCli({"build", venue.dir.Path("later.json"), venue.file}, venue.dir, venue.data);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(std::filesystem::exists(venue.copy));
}

// `program` of a torn show by its other name sends nothing and says where the old show is.
TEST(InterruptedSave, ProgramByTheOtherNameRefusesATornShow) {
    Venue venue(40, 2);
    ASSERT_TRUE(venue.Tear());
    const std::string firmware = venue.dir.Path("fw.upg"), trace = venue.dir.Path("trace.txt");
    WriteBytes(firmware, testing::MakeFirmwareFile(88, 9));
    auto run = venue.Read({"program", venue.other, "--firmware", firmware, "--dmx-trace", trace});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zeridud-cli program: " + venue.other + ": " + venue.CutOffReason() + "\n");
    EXPECT_FALSE(std::filesystem::exists(trace));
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
        {"full_disk", Setup::FullDisk, "No space left on device"},
        // The venue's folder takes no copy, nor does the data folder.
        {"read_only_folders", Setup::ReadOnly, "Permission denied"},
        {"data_folder_of_another_user", Setup::OthersFolder, "Operation not permitted"},
        // The copy is whole but its name might not outlast a power cut.
        {"copy_name_not_flushed", Setup::FolderNotFlushed, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if ((c.setup == Setup::ReadOnly || c.setup == Setup::OthersFolder) && ::geteuid() != 0)
            continue;  // needs root to be or make another user
        Venue venue(40, 2);
        const std::string copies = venue.data + "/zeridud";
        std::filesystem::create_directories(copies);
        Faults faults;
        if (c.setup == Setup::FullDisk) faults.env = {{"ZERIDUD_FAIL_WRITE_CONTAINING", "STARE-BAJTY"}};
        if (c.setup == Setup::FolderNotFlushed) faults.env = {{"ZERIDUD_FOLDER_FSYNC_FAILS", "1"}};
        if (c.setup == Setup::ReadOnly || c.setup == Setup::OthersFolder) {
            // Run as a user whom the modes bind: root writes anywhere.
            faults.asOther = true;
            ::chmod(venue.dir.Path().c_str(), 0755);
            for (const std::string& path : {venue.data, venue.file})
                ASSERT_EQ(::chown(path.c_str(), OtherUser, OtherUser), 0);
            ::chmod(venue.dir.Path("venue").c_str(), 0755);  // root's: no new file in it for the other user
            if (c.setup == Setup::ReadOnly) {
                ASSERT_EQ(::chown(copies.c_str(), OtherUser, OtherUser), 0);
                ::chmod(copies.c_str(), 0500);
            }
        }

        auto run = venue.Save(faults);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zeridud-cli build: " + venue.file + ": cannot write: " + c.says + "\n");
        EXPECT_EQ(ReadBytes(venue.other), venue.oldBytes);
        ::chmod(copies.c_str(), 0700);
        EXPECT_FALSE(std::filesystem::exists(venue.copy));
        EXPECT_TRUE(std::filesystem::is_empty(copies));
    }
}

// A folder the saver may not write in sends the copy to its data folder, and the mark names it there:
// a reader with another data folder still learns where it is.
TEST(InterruptedSave, TheMarkNamesACopyInTheDataFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to be another user";
    Venue venue(2, 40);  // killed in the new bytes after the mark
    ::chmod(venue.dir.Path().c_str(), 0755);
    for (const std::string& path : {venue.data, venue.file})
        ASSERT_EQ(::chown(path.c_str(), OtherUser, OtherUser), 0);
    ::chmod(venue.dir.Path("venue").c_str(), 0755);
    Faults faults{
        {{"ZERIDUD_FAULT", "killed-mid-write"}, {"ZERIDUD_FAULT_CONTAINING", "NOWE-BAJTY"}}, true, false};
    auto cut = venue.Save(faults);
    ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.err;
    auto mark = ParseCutOffMark(ReadBytes(venue.file));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->copyPath.starts_with(venue.data + "/zeridud/before-save-")) << mark->copyPath;
    EXPECT_EQ(ReadBytes(mark->copyPath), venue.oldBytes);
    auto dump = venue.Read({"dump", venue.other});
    EXPECT_EQ(dump.status, 1);
    EXPECT_NE(dump.err.find(mark->copyPath), std::string::npos) << dump.err;
}

// A failing flush puts every old byte back, and the copy goes once they are on disk.
TEST(InterruptedSave, FailedFlushInPlacePutsTheWholeOldFileBack) {
    Venue venue(40, 2);
    auto run = venue.Save({{{"ZERIDUD_FAULT", "fsync-fails"}, {"ZERIDUD_FAULT_CONTAINING", "NOWE-BAJTY"}}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zeridud-cli build: " + venue.file + ": cannot write: Input/output error\n");
    EXPECT_EQ(ReadBytes(venue.other), venue.oldBytes);
    EXPECT_FALSE(std::filesystem::exists(venue.copy));
}

// While an in-place save is held half way, a reader says so at once and a second save refuses;
// nobody waits, and the held save ends whole.
TEST(InterruptedSave, ASaveUnderWayIsToldNotWaitedFor) {
    Venue venue(40, 2);
    const std::string release = venue.dir.Path("release");
    zeridud::Run held;
    // Held at its third write, the bytes after the mark: the mark is on disk by then.
    std::thread saver([&] {
        held = venue.Save({{{"ZERIDUD_HOLD_AT_WRITE", "3"}, {"ZERIDUD_HOLD_UNTIL", release}}});
    });
    for (int i = 0; i < 6000 && !ParseCutOffMark(ReadBytes(venue.other)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto dump = venue.Read({"dump", venue.other});
    auto second = venue.Read({"build", venue.dir.Path("later.json"), venue.other});
    test::WriteBytes(release, {});
    saver.join();
    ASSERT_EQ(held.status, 0) << held.err;
    EXPECT_EQ(dump.status, 1);
    EXPECT_EQ(dump.err, "zeridud-cli dump: " + venue.other +
                            ": cannot read: another process is saving this file right now\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "zeridud-cli build: " + venue.other + ": cannot write: Device or resource busy\n");
    EXPECT_EQ(ReadBytes(venue.other), venue.newBytes);
}

// Where the file system makes no unnamed file and no hard link (FAT, exFAT on a USB stick), saves go
// through a named temporary file, and in-place writes keep their copy all the same.
TEST(Saves, WithoutUnnamedFilesOrHardLinksAsOnFat) {
    Venue venue(40, 2);
    const std::string single = venue.dir.Path("venue/sam.prj");
    WriteBytes(single, venue.oldBytes);
    const Faults fat{{{"ZERIDUD_NO_TMPFILE", "1"}}};
    for (const std::string& file : {single, venue.file}) {
        SCOPED_TRACE(file);
        auto run = RunCli({"build", venue.dir.Path("new.json"), file}, venue.dir, venue.data, fat);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(file), venue.newBytes);
    }
    EXPECT_EQ(ReadBytes(venue.other), venue.newBytes);
    EXPECT_EQ(venue.dir.Entries("venue"), (std::set<std::string>{"kopia.prj", "sam.prj", "show.prj"}));
}

// "Written" is said only once the folder holds the new name for good.
TEST(Saves, AFolderThatCannotBeFlushedFailsTheSave) {
    Venue venue(40, 2);
    const std::string single = venue.dir.Path("venue/sam.prj");
    auto run = RunCli({"build", venue.dir.Path("new.json"), single}, venue.dir, venue.data,
                      {{{"ZERIDUD_FOLDER_FSYNC_FAILS", "1"}}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zeridud-cli build: " + single + ": cannot write: Input/output error\n");
}

}  // namespace
}  // namespace zeridud

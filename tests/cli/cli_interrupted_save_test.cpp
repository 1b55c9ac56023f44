// In-place saves cut off by kill -9 or by a failing fsync, through the real zeridud-cli with the
// fault shim preloaded, and what the next save or the editor's start makes of them.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/run_cli.h"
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

// `count` scenes whose channels spell `mark`, so that the shim can tell their bytes apart.
Project MarkedProject(const std::string& mark, size_t count) {
    Project project;
    Scene scene;
    std::copy(mark.begin(), mark.end(), scene.channels.begin());
    project.programs[0].scenes.assign(count, scene);
    return project;
}

struct Run {
    int status = -1;
    std::string err;
};

// zeridud-cli with the shim preloaded, its saves' copies kept under `data`, as another user when
// `asOther`.
Run RunFaulted(const std::vector<std::string>& args, const test::TempDir& dir, const std::string& data,
               const std::string& fault, const std::string& mark, bool asOther) {
    const std::string errPath = dir.Path("err.txt");
    std::vector<std::string> all{ZERIDUD_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (err < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        if (!fault.empty()) {
            ::setenv("LD_PRELOAD", FAIL_WRITE_SHIM, 1);
            ::setenv("ZERIDUD_FAULT", fault.c_str(), 1);
            ::setenv("ZERIDUD_FAULT_CONTAINING", mark.c_str(), 1);
        }
        if (asOther && (::setgroups(0, nullptr) != 0 || ::setresgid(OtherUser, OtherUser, OtherUser) != 0 ||
                        ::setresuid(OtherUser, OtherUser, OtherUser) != 0))
            ::_exit(125);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Run run;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.err = test::ReadText(errPath);
    return run;
}

enum class Place {
    HardLinked,
    ReadOnlyFolder
};  // where the in-place save keeps its copy: beside, data folder
enum class Recovery { NextBuild, EditorStart };

struct InterruptCase {
    const char* label;
    const char* fault;
    bool markOld;  // the fault strikes the copy of the old bytes, not the new bytes
    size_t oldScenes, newScenes;
    Place place;
    Recovery recovery;
    bool newKept;  // the whole new file stays (else the whole old one)
    const char* says;
};

const InterruptCase InterruptCases[] = {
    {"killed_mid_write_longer", "killed-mid-write", false, 2, 40, Place::HardLinked, Recovery::EditorStart,
     false, "został przerwany; przywrócono całą jego poprzednią zawartość."},
    {"killed_mid_write_shorter_copy_in_data_folder", "killed-mid-write", false, 40, 2, Place::ReadOnlyFolder,
     Recovery::NextBuild, false, "was interrupted; its previous contents were restored"},
    {"killed_after_flush", "killed-after-fsync", false, 40, 2, Place::HardLinked, Recovery::NextBuild, true,
     "was interrupted; its new contents were complete and are kept"},
    {"killed_after_flush_in_editor", "killed-after-fsync", false, 2, 40, Place::HardLinked,
     Recovery::EditorStart, true,
     "został przerwany; nowa zawartość była już zapisana w całości i została zachowana."},
    {"killed_while_keeping_the_copy", "killed-mid-write", true, 40, 2, Place::HardLinked,
     Recovery::EditorStart, false, ""},
};

class InterruptedSaveTest : public ::testing::TestWithParam<InterruptCase> {};

void PrintTo(const InterruptCase& c, std::ostream* out) { *out << c.label; }

// The folder of the show, and the data folder, as the case wants them; "" when it cannot be set up.
std::string PrepareFolders(const test::TempDir& dir, Place place, const std::string& file) {
    const std::string folder = dir.Path("venue"), data = dir.Path("data");
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(data);
    if (place == Place::HardLinked) {
        std::filesystem::create_hard_link(file, folder + "/kopia.prj");
        return data;
    }
    if (::geteuid() != 0) return "";
    ::chmod(dir.Path().c_str(), 0755);
    for (const auto& path : {folder, data, file})
        if (::chown(path.c_str(), OtherUser, OtherUser) != 0) return "";
    ::chmod(folder.c_str(), 0555);
    return data;
}

TEST_P(InterruptedSaveTest, TheNextSaveOrStartPutsAWholeFileBack) {
    const auto& c = GetParam();
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path("venue"));
    const std::string file = dir.Path("venue/show.prj");
    const auto oldProject = MarkedProject("STARE-BAJTY", c.oldScenes),
               newProject = MarkedProject("NOWE-BAJTY", c.newScenes);
    const auto oldBytes = EncodeProject(oldProject), newBytes = EncodeProject(newProject);
    WriteBytes(file, oldBytes);
    std::ofstream(dir.Path("new.json")) << ProjectToJson(newProject);
    std::ofstream(dir.Path("later.json")) << ProjectToJson(Project{});
    const std::string data = PrepareFolders(dir, c.place, file);
    if (data.empty()) GTEST_SKIP() << "a folder that refuses new files needs root to run as another user";
    const bool asOther = c.place == Place::ReadOnlyFolder;

    auto cut = RunFaulted({"build", dir.Path("new.json"), file}, dir, data, c.fault,
                          c.markOld ? "STARE-BAJTY" : "NOWE-BAJTY", asOther);
    ASSERT_EQ(cut.status, 128 + SIGKILL) << cut.err;
    const auto left = ReadBytes(file);
    if (std::string(c.fault) == "killed-mid-write" && !c.markOld) {
        EXPECT_NE(left, oldBytes);  // torn: neither the old file nor the new one
        EXPECT_NE(left, newBytes);
    }
    const bool beside = std::filesystem::exists(dir.Path("venue/.show.prj.before-save"));
    const bool inData =
        std::filesystem::exists(data + "/zeridud") && !std::filesystem::is_empty(data + "/zeridud");
    EXPECT_EQ(beside, c.place == Place::HardLinked);
    EXPECT_EQ(inData, c.place == Place::ReadOnlyFolder);

    const auto& whole = c.newKept ? newBytes : oldBytes;
    if (c.recovery == Recovery::NextBuild) {
        auto next = RunFaulted({"build", dir.Path("later.json"), file}, dir, data, "", "", asOther);
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_NE(next.err.find(c.says), std::string::npos) << next.err;
        EXPECT_NE(next.err.find(file), std::string::npos) << next.err;
        EXPECT_EQ(ReadBytes(file), EncodeProject(Project{}));
    } else {
        // What the editor does at its start with "config.led", and with a project it opens.
        ScriptedPrompts prompts;
        Project project;
        std::string projectName;
        const bool read = LoadProjectFile(project, file, prompts, projectName, dir.Path("config.led"));
        EXPECT_TRUE(read);
        EXPECT_EQ(project, c.newKept ? newProject : oldProject);
        EXPECT_EQ(ReadBytes(file), whole);
        std::vector<std::string> expected;
        if (*c.says) expected.push_back("Poprzedni zapis pliku „" + file + "” " + c.says);
        EXPECT_EQ(prompts.Messages(), expected);
    }
    if (c.place == Place::HardLinked) {
        EXPECT_EQ(ReadBytes(dir.Path("venue/kopia.prj")), ReadBytes(file));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path("venue/.show.prj.before-save")));
    EXPECT_TRUE(!std::filesystem::exists(data + "/zeridud") || std::filesystem::is_empty(data + "/zeridud"));
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedSaveTest, ::testing::ValuesIn(InterruptCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The old bug: after a shorter write the old bytes came back cut to the new length and padded with
// zeros. Every old byte comes back, and the copy goes once they are on disk.
TEST(InterruptedSave, FailedFlushInPlacePutsTheWholeOldFileBack) {
    for (const Place place : {Place::HardLinked, Place::ReadOnlyFolder}) {
        SCOPED_TRACE(place == Place::HardLinked ? "hard linked" : "read-only folder");
        test::TempDir dir;
        std::filesystem::create_directories(dir.Path("venue"));
        const std::string file = dir.Path("venue/show.prj");
        const auto oldBytes = EncodeProject(MarkedProject("STARE-BAJTY", 40));
        WriteBytes(file, oldBytes);
        std::ofstream(dir.Path("new.json")) << ProjectToJson(MarkedProject("NOWE-BAJTY", 2));
        const std::string data = PrepareFolders(dir, place, file);
        if (data.empty()) continue;

        auto run = RunFaulted({"build", dir.Path("new.json"), file}, dir, data, "fsync-fails", "NOWE-BAJTY",
                              place == Place::ReadOnlyFolder);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "zeridud-cli build: " + file + ": cannot write: Input/output error\n");
        EXPECT_EQ(ReadBytes(file), oldBytes);
        EXPECT_FALSE(std::filesystem::exists(dir.Path("venue/.show.prj.before-save")));
        EXPECT_TRUE(!std::filesystem::exists(data + "/zeridud") ||
                    std::filesystem::is_empty(data + "/zeridud"));
    }
}

}  // namespace
}  // namespace zeridud

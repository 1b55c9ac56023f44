/*
 * Checks that one editor at a time holds a working file, and that a store goes to the file locked
 * at the start and not to whatever has taken its name since. Each test runs over a table whose
 * functions arrange files and links in a temporary folder, some before the lock is taken and some
 * after. The first test tries second locks beside the first, across two stores and after its
 * release. The other changes config.led between lock and save, then reads back the file that a
 * planted link aims at.
 */
#include "files/working_file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "files/file_state.h"
#include "files/project_file.h"
#include "platform/scripted_prompts.h"
#include "temp_dir.h"
#include "worded.h"

namespace zeridud {
namespace {

using State = WorkingFileLock::State;
using test::ReadBytes;
using test::WriteBytes;

const std::vector<uint8_t> Old{1, 2, 3}, Fresh{4, 5, 6, 7};

// A second editor, started while the first works on "a/config.led", with its working file at the
// name `prepare` makes.
struct SecondEditorCase {
    const char* label;
    bool fileExists;  // a/config.led at the first editor's start
    // Runs before the first lock is taken and returns the name given to the second editor.
    std::function<std::string(const test::TempDir&)> prepare;
    State second;
    std::function<void(const test::TempDir&)> afterFirstStarts = nullptr;
};

// The link keeps `to` as given, and a relative one is resolved from the link's own folder:
// "../a/config.led" in b leads to a/config.led. The target need not exist, which the case of a
// link to the missing file relies on.
std::string LinkIn(const test::TempDir& dir, const std::string& folder, const std::string& to) {
    std::filesystem::create_directories(dir.Path(folder));
    std::filesystem::create_symlink(to, dir.Path(folder + "/config.led"));
    return dir.Path(folder + "/config.led");
}

const SecondEditorCase SecondEditorCases[] = {
    {"same_file", true, [](auto& d) { return d.Path("a/config.led"); }, State::HeldByAnother},
    {"link_from_another_folder", true, [](auto& d) { return LinkIn(d, "b", "../a/config.led"); },
     State::HeldByAnother},
    {"two_hops_of_links", true,
     [](auto& d) {
         // c leads to b and b to a, so following a single link would not reach the shared file.
         LinkIn(d, "b", "../a/config.led");
         return LinkIn(d, "c", "../b/config.led");
     },
     State::HeldByAnother},
    {"same_missing_file", false, [](auto& d) { return d.Path("a/config.led"); }, State::HeldByAnother},
    {"link_to_the_missing_file", false, [](auto& d) { return LinkIn(d, "b", "../a/config.led"); },
     State::HeldByAnother},
    {"another_file_in_the_same_folder", true,
     [](auto& d) {
         // The second name also ends in config.led and leads into the same folder, yet to a
         // different file, so both editors may run.
         WriteBytes(d.Path("a/other.led"), Old);
         return LinkIn(d, "b", "../a/other.led");
     },
     State::Held},
    {"another_folder", true,
     [](auto& d) {
         std::filesystem::create_directories(d.Path("b"));
         return d.Path("b/config.led");
     },
     State::Held},
    // A damaged config.led is moved aside at the start; there is no file until the first store.
    {"same_file_moved_aside_after_start", true, [](auto& d) { return d.Path("a/config.led"); },
     State::HeldByAnother,
     [](auto& d) { std::filesystem::rename(d.Path("a/config.led"), d.Path("a/config.led.damaged-1")); }},
    {"missing_folder", true, [](auto& d) { return d.Path("none/config.led"); }, State::Unavailable},
};

class SecondEditorTest : public ::testing::TestWithParam<SecondEditorCase> {};

void PrintTo(const SecondEditorCase& c, std::ostream* out) { *out << c.label; }

TEST_P(SecondEditorTest, OneEditorPerWorkingFileAcrossItsStoresUntilItCloses) {
    const auto& c = GetParam();
    test::TempDir dir;
    std::filesystem::create_directories(dir.Path("a"));
    const std::string working = dir.Path("a/config.led");
    if (c.fileExists) WriteBytes(working, Old);
    const std::string second = c.prepare(dir);
    {
        WorkingFileLock first(working);
        ASSERT_EQ(first.GetState(), State::Held);
        if (c.afterFirstStarts) c.afterFirstStarts(dir);
        // This second lock is a temporary, gone at the end of the statement, so it cannot get in
        // the way of the checks that follow.
        EXPECT_EQ(WorkingFileLock(second).GetState(), c.second);
        // Each store puts a new file under the name; the lock goes with it.
        for (int store = 0; store < 2; ++store) {
            // A changed inode shows that the name got a new file. The second round starts from the
            // file the first store made, so the lock has to move on more than once.
            const auto inode = test::StateOf(working).inode;
            int code = 0;
            ASSERT_TRUE(first.Write(Fresh, &code)) << code;
            EXPECT_NE(test::StateOf(working).inode, inode);
            EXPECT_EQ(WorkingFileLock(second).GetState(), c.second) << "after store " << store;
        }
    }
    // The block above ended the first lock's life, so the file is free again. A missing folder is
    // still missing, whoever holds a lock.
    EXPECT_EQ(WorkingFileLock(second).GetState(),
              c.second == State::Unavailable ? State::Unavailable : State::Held);
}

// GoogleTest takes letters, digits and underscores in these names and no two alike, so new labels
// must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, SecondEditorTest, ::testing::ValuesIn(SecondEditorCases),
                         [](const auto& info) { return std::string(info.param.label); });

// What happens to "config.led" between the editor's start and its store, in `dir` (mode 1777 when
// `shared`); victim.prj, a file of the editor's user, must never be written through it.
struct SwapCase {
    const char* label;
    bool shared;
    std::function<void(const test::TempDir&)> beforeStart, afterStart;
    int error;  // 0: stored
};

// The link has to belong to another user, so the call runs without privileges. The inner function
// gives 0 for success, as a process does, hence the comparison.
bool LinkAsAnotherUser(const std::string& to, const std::string& link) {
    return test::RunUnprivileged([&] { return ::symlink(to.c_str(), link.c_str()) == 0 ? 0 : 1; }) == 0;
}

// The new entry is made while the old one still exists, so the two cannot share an inode number;
// the rename then puts it in place in one step.
void Replace(const test::TempDir& d, const std::function<void(const std::string&)>& make) {
    make(d.Path("new"));
    std::filesystem::rename(d.Path("new"), d.Path("config.led"));
}

// In replaced_by_another_file the new file has the same bytes as the old, so the contents cannot
// give the swap away. Deletion is the one change after which the store goes through, as nothing
// foreign is left under the name.
const SwapCase SwapCases[] = {
    {"replaced_by_a_link", false, [](auto& d) { WriteBytes(d.Path("config.led"), Old); },
     [](auto& d) {
         Replace(d, [&](auto& name) { std::filesystem::create_symlink(d.Path("victim.prj"), name); });
     },
     SwappedFileError},
    {"replaced_by_another_file", false, [](auto& d) { WriteBytes(d.Path("config.led"), Old); },
     [](auto& d) { Replace(d, [](auto& name) { WriteBytes(name, Old); }); }, SwappedFileError},
    {"link_aimed_elsewhere", false,
     [](auto& d) {
         WriteBytes(d.Path("real.led"), Old);
         std::filesystem::create_symlink("real.led", d.Path("config.led"));
     },
     [](auto& d) { Replace(d, [&](auto& name) { std::filesystem::create_symlink("victim.prj", name); }); },
     SwappedFileError},
    {"another_users_link_planted_after_start", true, [](auto&) {},
     [](auto& d) { ASSERT_TRUE(LinkAsAnotherUser(d.Path("victim.prj"), d.Path("config.led"))); },
     SwappedFileError},
    {"another_users_link_there_at_start", true,
     [](auto& d) { ASSERT_TRUE(LinkAsAnotherUser(d.Path("victim.prj"), d.Path("config.led"))); },
     [](auto&) {}, UnsafeLinkError},
    {"deleted", false, [](auto& d) { WriteBytes(d.Path("config.led"), Old); },
     [](auto& d) { std::filesystem::remove(d.Path("config.led")); }, 0},
};

class SwappedWorkingFileTest : public ::testing::TestWithParam<SwapCase> {};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.label; }

TEST_P(SwappedWorkingFileTest, TheStoreGoesOnlyToTheFileLockedAtStart) {
    const auto& c = GetParam();
    if (c.shared && ::geteuid() != 0) GTEST_SKIP() << "another user's link needs root to make";
    test::TempDir dir;
    // World-writable with the sticky bit, like /tmp, so that another user can add a link here.
    if (c.shared) {
        ::chmod(dir.Path().c_str(), 01777);
    }
    const std::string working = dir.Path("config.led"), victim = dir.Path("victim.prj");
    WriteBytes(victim, Old);
    c.beforeStart(dir);
    WorkingFileLock lock(working);
    // The lock was taken between the two changes and lives to the end of the test, so it is held
    // during the save, which gets just the path.
    c.afterStart(dir);

    ScriptedPrompts prompts;
    Project project;
    project.devices.resize(1);
    std::string projectName;
    const auto result = SaveProject(project, SaveTarget::WorkingFile, prompts, projectName, working);
    // Checked for stored and refused cases alike, whatever the save reported.
    EXPECT_EQ(ReadBytes(victim), Old);
    if (c.error == 0) {
        EXPECT_EQ(result, SaveResult::Written);
        EXPECT_EQ(ReadBytes(working), EncodeProject(project));
        EXPECT_EQ(Polish(prompts.Messages()), std::vector<std::string>{});
    } else {
        EXPECT_EQ(result, SaveResult::Failed);
        EXPECT_EQ(Polish(prompts.Messages()),
                  std::vector<std::string>{"Nie udało się zapisać pliku „" + working + "”.\n" +
                                           Polish(DescribeWriteError(c.error))});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappedWorkingFileTest, ::testing::ValuesIn(SwapCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zeridud

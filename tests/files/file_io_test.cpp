#include "files/file_io.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "controller/firmware_file.h"
#include "files/alloc_probe.h"
#include "files/file_state.h"
#include "files/in_place_save.h"
#include "files/path_walk.h"
#include "files/posix_file.h"
#include "temp_dir.h"
#include "worded.h"

namespace zeridud {
namespace {

using test::ReadBytes;
using test::StateOf;
using test::WriteBytes;

const std::vector<uint8_t> Old{1, 2, 3}, Fresh{4, 5, 6, 7, 8};

// A POSIX ACL in the kernel's xattr form: owner rw, user 4321 r, group r, mask r, others none.
std::vector<char> SampleAcl() {
    std::vector<char> acl;
    auto u16 = [&](uint16_t v) { acl.push_back(char(v)), acl.push_back(char(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(uint16_t(v)), u16(uint16_t(v >> 16)); };
    auto entry = [&](uint16_t tag, uint16_t perm, uint32_t id) { u16(tag), u16(perm), u32(id); };
    u32(2);
    entry(0x01, 6, ~0u);
    entry(0x02, 4, 4321);
    entry(0x04, 4, ~0u);
    entry(0x10, 4, ~0u);
    entry(0x20, 0, ~0u);
    return acl;
}

std::vector<char> AclOf(const std::string& path) {
    std::vector<char> acl(256);
    ssize_t n = ::getxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size());
    acl.resize(n > 0 ? size_t(n) : 0);
    return acl;
}

TEST(WriteFileAtomically, ReplacedFileKeepsModeOwnerAndAclAndALinkStaysALink) {
    test::TempDir dir;
    std::string file = dir.Path("show.prj"), link = dir.Path("link.prj");
    WriteBytes(file, Old);
    ::chmod(file.c_str(), 0640);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
    }
    const auto sampleAcl = SampleAcl();
    const bool acl =
        ::setxattr(file.c_str(), "system.posix_acl_access", sampleAcl.data(), sampleAcl.size(), 0) == 0;
    if (!acl) std::printf("no ACL on this file system: only mode and owner checked\n");
    std::filesystem::create_symlink("show.prj", link);
    auto before = StateOf(file);

    ASSERT_TRUE(WriteFileAtomically(link, Fresh));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), Fresh);
    EXPECT_NE(StateOf(file).inode, before.inode);  // replaced through a new file
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    if (root) {
        EXPECT_EQ(std::make_pair(st.st_uid, st.st_gid), std::make_pair(uid_t(4321), gid_t(4322)));
    }
    if (acl) {
        EXPECT_EQ(AclOf(file), SampleAcl());
    }
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"link.prj", "show.prj"}));
}

TEST(WriteFileAtomically, HardLinkedFileIsWrittenInPlaceAndStaysLinked) {
    test::TempDir dir;
    std::string file = dir.Path("show.prj"), other = dir.Path("kopia.prj");
    WriteBytes(file, std::vector<uint8_t>(100, 9));
    std::filesystem::create_hard_link(file, other);
    auto inode = StateOf(file).inode;

    for (const auto& bytes : {Fresh, std::vector<uint8_t>(300, 7)}) {  // shorter, then longer
        ASSERT_TRUE(WriteFileAtomically(file, bytes));
        EXPECT_EQ(ReadBytes(other), bytes);
        EXPECT_EQ(StateOf(file).inode, inode);
    }
    EXPECT_EQ(std::filesystem::hard_link_count(file), 2u);
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"kopia.prj", "show.prj"}));
}

// Permission cases, run as a user whom the permissions bind (root ignores them).
struct PermissionCase {
    const char* label;
    mode_t folderMode;
    mode_t fileMode;  // 0: no file
    bool written;
    int error;
    bool asRoot = false;  // run as root instead, who passes every access check
};

class PermissionTest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PermissionTest, SavesWhereTheUserMayWriteAndKeepsTheOldBytesElsewhere) {
    const auto& c = GetParam();
    if (c.asRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root";
    test::TempDir scratch;
    std::string folder = scratch.Path("venue"), file = folder + "/show.prj", data = scratch.Path("data");
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(data);  // where a save in place keeps its copy of the old bytes
    if (c.fileMode) WriteBytes(file, Old);
    for (const auto& path : {folder, file, data})
        (void)!::chown(path.c_str(), test::UnprivilegedUid(), test::UnprivilegedGid());
    ::chmod(scratch.Path().c_str(), 0755);
    if (c.fileMode) ::chmod(file.c_str(), c.fileMode);
    ::chmod(folder.c_str(), c.folderMode);
    auto before = StateOf(file);

    auto save = [&] {
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        int code = 0;
        return WriteFileAtomically(file, Fresh, &code) ? 0 : code;
    };
    int result = c.asRoot ? test::RunAsRoot(save) : test::RunUnprivileged(save);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, c.written ? 0 : c.error);
    EXPECT_EQ(ReadBytes(file), c.written ? Fresh : (c.fileMode ? Old : std::vector<uint8_t>{}));
    if (c.written && c.fileMode) {
        EXPECT_EQ(StateOf(file).inode, before.inode);  // written in place
    }
    EXPECT_EQ(
        std::filesystem::exists(file) ? 1u : 0u,
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    EXPECT_TRUE(!std::filesystem::exists(data + "/zeridud") || std::filesystem::is_empty(data + "/zeridud"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PermissionTest,
    ::testing::Values(PermissionCase{"read_only_file", 0755, 0444, false, EACCES},
                      PermissionCase{"read_only_folder_writable_file", 0555, 0644, true, 0},
                      PermissionCase{"read_only_folder_no_file", 0555, 0, false, EACCES},
                      PermissionCase{"read_only_folder_and_file", 0555, 0444, false, EACCES},
                      PermissionCase{"read_only_file_as_root", 0755, 0444, false, EACCES, true},
                      PermissionCase{"read_only_file_in_read_only_folder_as_root", 0555, 0444, false, EACCES,
                                     true}),
    [](const auto& info) { return std::string(info.param.label); });

// Links as another user makes them in a shared folder: a child that has become that user.
bool MakeLinkAs(uid_t uid, const std::string& to, const std::string& link) {
    pid_t pid = ::fork();
    if (pid == 0) {
        const bool made = ::setgroups(0, nullptr) == 0 && ::setresgid(uid, uid, uid) == 0 &&
                          ::setresuid(uid, uid, uid) == 0 && ::symlink(to.c_str(), link.c_str()) == 0;
        ::_exit(made ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Root writes a file of its own through "shared/venue/show.prj", where another user's link stands
// for the file itself or for the folder on the way (and, for two hops, goes on through
// "second/next"), to "private/show.prj".
struct LinkCase {
    const char* label;
    mode_t sharedMode;
    uid_t sharedOwner;
    uid_t linkOwner;
    uid_t secondHopOwner;  // 0: one hop only
    bool followed;
};

enum class Linked { File, FolderOnTheWay };
enum class Writer { Save, Recording, KeepDamaged };

class LinkTest : public ::testing::TestWithParam<std::tuple<LinkCase, Linked, Writer>> {};

TEST_P(LinkTest, LinksOfOtherUsersInSharedFoldersAreNotFollowed) {
    const auto& [c, linked, writer] = GetParam();
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root to make";
    test::TempDir dir;
    ::chmod(dir.Path().c_str(), 0755);
    const std::string shared = dir.Path("shared"), second = dir.Path("second"), victims = dir.Path("private");
    const std::string victim = victims + "/show.prj";
    std::filesystem::create_directory(victims);
    ::chmod(victims.c_str(), 0700);
    WriteBytes(victim, Old);
    for (const auto& folder : {shared, second}) {
        std::filesystem::create_directory(folder);
        ::chmod(folder.c_str(), c.sharedMode);
        ASSERT_EQ(::chown(folder.c_str(), c.sharedOwner, 65534), 0);  // the group may write where 01775
    }
    std::string path = shared + "/venue/show.prj", link = shared + "/venue", target = victims;
    if (linked == Linked::File) {
        std::filesystem::create_directory(shared + "/venue");
        ::chmod((shared + "/venue").c_str(), c.sharedMode);
        ASSERT_EQ(::chown((shared + "/venue").c_str(), c.sharedOwner, 65534), 0);
        link = path;
        target = victim;
    }
    if (c.secondHopOwner) {
        ASSERT_TRUE(MakeLinkAs(c.linkOwner, second + "/next", link));
        ASSERT_TRUE(MakeLinkAs(c.secondHopOwner, target, second + "/next"));
    } else {
        ASSERT_TRUE(MakeLinkAs(c.linkOwner, target, link));
    }

    int code = 0;
    bool written = false;
    std::vector<uint8_t> expected = Fresh;
    switch (writer) {
        case Writer::Save:
            written = WriteFileAtomically(path, Fresh, &code);
            break;
        case Writer::Recording: {
            posix::Fd fd(OpenForAppending(path, code));
            written = fd.get() >= 0 && posix::WriteAllAt(fd.get(), Fresh, 0);
            expected = Old;
            expected.insert(expected.end(), Fresh.begin(), Fresh.end());
            break;
        }
        case Writer::KeepDamaged:
            written = KeepDamagedFile(path, &code).has_value();
            expected.clear();
            break;
    }
    EXPECT_EQ(written, c.followed);
    EXPECT_EQ(ReadBytes(victim), c.followed ? expected : Old);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    if (!c.followed) {
        EXPECT_EQ(code, UnsafeLinkError);
        EXPECT_EQ(
            Polish(DescribeWriteError(code)),
            "Dowiązanie symboliczne innego użytkownika we wspólnym folderze nie jest używane do zapisu.");
        EXPECT_EQ(ResolveLinks(path), std::nullopt);
        EXPECT_EQ(dir.Entries("private"), std::set<std::string>{"show.prj"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTest,
    ::testing::Combine(
        ::testing::Values(LinkCase{"another_users_link_in_sticky_shared_folder", 01777, 0, 65534, 0, false},
                          LinkCase{"folder_owners_link", 01777, 65534, 65534, 0, true},
                          LinkCase{"writers_own_link", 01777, 65534, 0, 0, true},
                          LinkCase{"not_sticky", 0777, 0, 65534, 0, true},
                          LinkCase{"sticky_but_not_world_writable", 01775, 0, 65534, 0, true},
                          LinkCase{"another_users_link_on_the_second_hop", 01777, 0, 0, 65534, false}),
        ::testing::Values(Linked::File, Linked::FolderOnTheWay),
        ::testing::Values(Writer::Save, Writer::Recording, Writer::KeepDamaged)),
    [](const auto& info) {
        const Writer writer = std::get<2>(info.param);
        return std::string(std::get<0>(info.param).label) +
               (std::get<1>(info.param) == Linked::File ? "_file" : "_folder") +
               (writer == Writer::Save        ? "_save"
                : writer == Writer::Recording ? "_recording"
                                              : "_damaged");
    });

// A save holds a lock on its temporary file until the rename: one that nobody holds and that nobody
// has written to for a while was left by a save that was cut off, whatever process ids its name holds.
TEST(WriteFileAtomically, RemovesOnlyOurOwnStaleTemporaryFilesOfTheSameFile) {
    test::TempDir dir;
    const std::string self = std::to_string(::getpid());
    std::set<std::string> kept{
        "show.prj",
        ".show.prj.tmp-" + self + "-7-123",  // locked: a save under way
        ".show.prj.tmp-1-8-123",             // just made, not yet locked: a save under way
        ".other.prj.tmp-1-0-123",            // another file's
        "show.prj.tmp-1-0-123",              // not our pattern
    };
    const std::set<std::string> stale{".show.prj.tmp-" + self + "-0-123", ".show.prj.tmp-1-17-999999"};
    for (const auto& name : kept) WriteBytes(dir.Path(name), Old);
    for (const auto& name : stale) WriteBytes(dir.Path(name), Old);
    posix::Fd held(::open(dir.Path(".show.prj.tmp-" + self + "-7-123").c_str(), O_RDONLY));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
    std::set<std::string> old = stale;
    if (::geteuid() == 0) {
        const std::string others = ".show.prj.tmp-1-0-456";
        WriteBytes(dir.Path(others), Old);
        ASSERT_EQ(::chown(dir.Path(others).c_str(), 65534, 65534), 0);
        kept.insert(others);
        old.insert(others);
    }
    for (const auto& name : old)
        std::filesystem::last_write_time(
            dir.Path(name), std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));

    ASSERT_TRUE(WriteFileAtomically(dir.Path("show.prj"), Fresh));
    EXPECT_EQ(dir.Entries(), kept);
}

TEST(WriteFileAtomically, KilledSavesLeaveAWholeFileAndTheNextSaveNoTemporary) {
    test::TempDir dir;
    std::string file = dir.Path("show.prj");
    const std::vector<uint8_t> a(8 << 20, 0xAA), b(6 << 20, 0xBB);
    WriteBytes(file, a);
    for (int round = 0; round < 3; ++round) {
        pid_t pid = ::fork();
        if (pid == 0) {
            for (int i = 0;; ++i) WriteFileAtomically(file, i % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + 40 * round));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        auto state = StateOf(file);
        EXPECT_TRUE(state.size == off_t(a.size()) || state.size == off_t(b.size())) << state.size;
        auto bytes = ReadBytes(file);
        EXPECT_TRUE(bytes == a || bytes == b);
    }
    ASSERT_TRUE(WriteFileAtomically(file, Fresh));
    EXPECT_EQ(dir.Entries(), std::set<std::string>{"show.prj"});
}

// Another program's save that lands while ours is being written, just before our rename: the
// check at the rename sees it, and its file stays.
TEST(WriteFileAtomically, ASaveThatLandsJustBeforeTheRenameIsNotOverwritten) {
    const std::vector<uint8_t> theirs{9, 9, 9, 9};
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "over a file read before" : "where there was no file");
        test::TempDir dir;
        const std::string file = dir.Path("show.prj");
        FileStamp seen;
        if (existed) {
            WriteBytes(file, Old);
            ASSERT_TRUE(ReadFileBytes(file, NoSizeLimit, nullptr, &seen));
        }
        WriteOptions options;
        options.unchangedSince = seen;
        options.beforeReplace = [&](int) {
            WriteBytes(dir.Path("theirs"), theirs);
            std::filesystem::rename(dir.Path("theirs"), file);
        };
        int code = 0;
        EXPECT_FALSE(WriteFileAtomically(file, Fresh, &code, options));
        EXPECT_EQ(code, ChangedOnDiskError);
        EXPECT_EQ(ReadBytes(file), theirs);
        EXPECT_EQ(dir.Entries(), std::set<std::string>{"show.prj"});
    }
}

// Two processes saving one file over and over, through a new file and in place: every save of each
// ends whole and says so, and what is left is one of the two.
TEST(WriteFileAtomically, TwoSavesOfOneFileAtOnceBothEndWhole) {
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "in place" : "through a new file");
        test::TempDir dir;
        const std::string file = dir.Path("show.prj");
        const std::vector<uint8_t> a(64 << 10, 0xAA), b(48 << 10, 0xBB);
        WriteBytes(file, a);
        if (linked) std::filesystem::create_hard_link(file, dir.Path("kopia.prj"));
        pid_t savers[2];
        for (int i = 0; i < 2; ++i) {
            savers[i] = ::fork();
            if (savers[i] == 0) {
                int failed = 0;
                for (int round = 0; round < 100; ++round) {
                    int code = 0;
                    // In place, one save at a time: the other is told the file is busy, truly.
                    for (int tries = 0; !WriteFileAtomically(file, i ? a : b, &code); ++tries) {
                        if (code != EBUSY || tries > 1000) {
                            ++failed;
                            break;
                        }
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    }
                }
                ::_exit(failed);
            }
        }
        for (pid_t saver : savers) {
            int status = 0;
            ASSERT_EQ(::waitpid(saver, &status, 0), saver);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        const auto left = ReadBytes(file);
        EXPECT_TRUE(left == a || left == b);
        EXPECT_EQ(dir.Entries().size(), linked ? 2u : 1u);
    }
}

// A folder on the way that the user may pass through but not list (a 0711 home), and a folder of
// theirs that they may write in but not list (0311): every kind of write works, as cp's would.
TEST(WriteFileAtomically, WritesBelowFoldersThatMayBePassedButNotListed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make the folders and be another user";
    test::TempDir scratch;
    ::chmod(scratch.Path().c_str(), 0755);
    const std::string home = scratch.Path("home"), user = home + "/user", unlisted = user + "/unlisted";
    std::filesystem::create_directories(unlisted);
    for (const auto& folder : {user, unlisted}) ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    ::chmod(home.c_str(), 0711);
    ::chmod(unlisted.c_str(), 0311);
    for (const std::string& folder : {user, unlisted}) {
        SCOPED_TRACE(folder);
        const std::string file = folder + "/show.prj", other = folder + "/kopia.prj",
                          trace = folder + "/trace.txt";
        const int result = test::RunUnprivileged([&] {
            ::setenv("XDG_DATA_HOME", (user + "/data").c_str(), 1);
            int code = 0;
            if (!WriteFileAtomically(file, Old, &code)) return 10 + code;     // made new
            if (!WriteFileAtomically(file, Fresh, &code)) return 100 + code;  // replaced
            if (::link(file.c_str(), other.c_str()) != 0) return 1;
            if (!WriteFileAtomically(other, Old, &code)) return 200 + code;  // in place
            posix::Fd recording(OpenForAppending(trace, code));
            if (recording.get() < 0) return 300 + code;
            if (!OpenPrivateFolder(user + "/data/zeridud/unsaved", true, code)) return 400 + code;
            if (!KeepDamagedFile(file, &code)) return 500 + code;
            return 0;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ReadBytes(other), Old);
        EXPECT_EQ(ReadBytes(file + ".damaged-1"), Old);
    }
}

// In a shared folder another user may have put a file under the copy's name: the old bytes never go
// into it; the copy goes to the data folder instead.
TEST(WriteFileAtomically, TheCopyNeverGoesIntoAnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to make";
    test::TempDir dir;
    ::chmod(dir.Path().c_str(), 01777);
    const std::string file = dir.Path("show.prj"), planted = file + ".before-save", data = dir.Path("data");
    WriteBytes(file, Old);
    std::filesystem::create_hard_link(file, dir.Path("kopia.prj"));
    WriteBytes(planted, {});
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
    ::chmod(planted.c_str(), 0666);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    int code = 0;
    EXPECT_TRUE(WriteFileAtomically(file, Fresh, &code)) << code;
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ReadBytes(dir.Path("kopia.prj")), Fresh);
    EXPECT_EQ(ReadBytes(planted), std::vector<uint8_t>{});
    EXPECT_TRUE(std::filesystem::is_empty(data + "/zeridud"));
}

// The mark of a cut-off write is read from its header alone: a damaged one, or one that claims a
// copy's name longer than any, refuses the file without a large allocation and names no copy.
TEST(ReadFileBytes, AMarkedFileIsRefusedAndItsMarkReadFromTheHeaderAlone) {
    test::TempDir dir;
    const std::string file = dir.Path("show.prj");
    auto marked = EncodeCutOffMark("/venue/show.prj.before-save");
    marked.insert(marked.end(), Fresh.begin(), Fresh.end());
    std::vector<uint8_t> longName(std::begin(CutOffMagic), std::end(CutOffMagic));
    longName.insert(longName.end(), {0xFF, 0xFF, 0xFF, 0x7F});
    std::vector<uint8_t> wrongSum = EncodeCutOffMark("/venue/show.prj.before-save");
    wrongSum.back() ^= 1;
    const std::vector<uint8_t> magicOnly(std::begin(CutOffMagic), std::end(CutOffMagic));
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        std::string copyPath;
    } cases[] = {{"whole_mark", marked, "/venue/show.prj.before-save"},
                 {"name_too_long", longName, ""},
                 {"wrong_sum", wrongSum, ""},
                 {"magic_only", magicOnly, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteBytes(file, c.bytes);
        ASSERT_EQ(::truncate(file.c_str(), off_t(64) << 20), 0);
        test::ResetLargestAllocation();
        FileReadError error;
        EXPECT_FALSE(ReadFileBytes(file, 1 << 20, &error));
        EXPECT_EQ(error.kind, FileReadError::TooLarge);  // refused for its size before anything is read
        uint64_t size = 0;
        EXPECT_FALSE(ReadFileHead(file, 100, size, &error));
        EXPECT_EQ(error.kind, FileReadError::SaveCutOff);
        EXPECT_EQ(error.copyPath, c.copyPath);
        EXPECT_LE(test::LargestAllocation(), size_t(64) << 10);
        ASSERT_EQ(::truncate(file.c_str(), off_t(c.bytes.size())), 0);
        EXPECT_FALSE(ReadFileBytes(file, NoSizeLimit, &error));
        EXPECT_EQ(error.kind, FileReadError::SaveCutOff);
        EXPECT_EQ(error.copyPath, c.copyPath);
        EXPECT_EQ(ReadBytes(file), c.bytes) << "a read wrote";
    }
}

TEST(KeepDamagedFile, TakesTheNextFreeNumber) {
    test::TempDir dir;
    std::string file = dir.Path("config.led");
    WriteBytes(file, Old);
    WriteBytes(file + ".damaged-1", Fresh);
    EXPECT_EQ(KeepDamagedFile(file), file + ".damaged-2");
    EXPECT_EQ(ReadBytes(file + ".damaged-2"), Old);
    EXPECT_EQ(ReadBytes(file + ".damaged-1"), Fresh);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(KeepDamagedFile(file), std::nullopt);
}

// Every reader: a FIFO without a writer, a device and a folder are refused at once, a sparse 2 GB
// file without reading or allocating it.
TEST(ReadFileBytes, RefusesWhatIsNotARegularFileAndOversizedFilesUpFront) {
    test::TempDir dir;
    std::string fifo = dir.Path("fifo"), huge = dir.Path("huge");
    test::MakeFifo(fifo);
    test::MakeSparseFile(huge, off_t(2) << 30);
    for (const auto& path : {fifo, std::string("/dev/zero"), dir.Path("")}) {
        SCOPED_TRACE(path);
        FileReadError error;
        EXPECT_FALSE(ReadFileBytes(path, NoSizeLimit, &error));
        EXPECT_EQ(error.kind, FileReadError::NotRegularFile);
        uint64_t size = 0;
        EXPECT_FALSE(ReadFileHead(path, 100, size));
        EXPECT_FALSE(ReadFirmwareFile(path));
    }
    test::ResetLargestAllocation();
    FileReadError error;
    EXPECT_FALSE(ReadFileBytes(huge, 1 << 20, &error));
    EXPECT_EQ(error.kind, FileReadError::TooLarge);
    EXPECT_EQ(error.fileSize, uint64_t(2) << 30);
    auto firmware = ReadFirmwareFile(huge);
    ASSERT_TRUE(firmware);
    EXPECT_TRUE(firmware->TooLarge());  // refused for transfer with its own message
    EXPECT_EQ(firmware->bytes.size(), FirmwareBufferSize);
    EXPECT_LE(test::LargestAllocation(), FirmwareBufferSize + 4096);

    // A size that says 0 is not the truth about /proc files: the firmware is what is read.
    uint64_t size = 0;
    auto environ = ReadFileHead("/proc/self/environ", 1 << 20, size);
    ASSERT_TRUE(environ);
    EXPECT_GT(environ->size(), 0u);
    EXPECT_EQ(size, environ->size());
    auto fromProc = ReadFirmwareFile("/proc/self/environ");
    ASSERT_TRUE(fromProc);
    EXPECT_EQ(fromProc->bytes, *environ);
}

}  // namespace
}  // namespace zeridud

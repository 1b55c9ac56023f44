#include "files/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temp_dir.h"

namespace zeridud {
namespace {

TEST(WriteFileAtomically, ReplacedFileKeepsItsModeAndALinkStaysALink) {
    test::TempDir dir;
    const std::vector<uint8_t> old{1, 2, 3}, fresh{4, 5};
    std::string file = dir.Path("show.prj"), link = dir.Path("link.prj");
    test::WriteBytes(file, old);
    ::chmod(file.c_str(), 0640);
    std::filesystem::create_symlink("show.prj", link);

    ASSERT_TRUE(WriteFileAtomically(link, fresh));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::ReadBytes(file), fresh);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"link.prj", "show.prj"}));
}

}  // namespace
}  // namespace zeridud

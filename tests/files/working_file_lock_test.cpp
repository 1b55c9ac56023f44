#include "files/working_file_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace zeridud {
namespace {

using State = WorkingFileLock::State;

TEST(WorkingFileLock, OneEditorPerFolderUntilItCloses) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.Path("druga"));
    std::string working = dir.Path("config.led");
    {
        WorkingFileLock first(working);
        EXPECT_EQ(first.GetState(), State::Held);
        EXPECT_EQ(WorkingFileLock(working).GetState(), State::HeldByAnother);
        EXPECT_EQ(WorkingFileLock(dir.Path("druga/config.led")).GetState(), State::Held);
    }
    EXPECT_EQ(WorkingFileLock(working).GetState(), State::Held);
    EXPECT_EQ(WorkingFileLock(dir.Path("brak/config.led")).GetState(), State::Unavailable);
}

}  // namespace
}  // namespace zeridud

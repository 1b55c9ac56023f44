#include "files/unsaved_work_file.h"

#include <gtest/gtest.h>

namespace zeridud {
namespace {

UnsavedWork SampleWork() {
    UnsavedWork work;
    work.madeAt = 1765839600;
    work.workingFile = "/venue/config.led";
    work.projectFileName = "/venue/klub.prj";
    work.projectModified = true;
    Scene scene;
    scene.time = 40;
    scene.channels[3] = 200;
    work.project.programs[2].scenes = {scene, scene};
    work.project.devices.push_back({u"Bar", 1, 3});
    scene.channels[4] = 9;
    work.programEdits = ProgramEdits{2, {scene, scene, scene}, 1};
    return work;
}

// A copy cut short anywhere, or with anything after it, is no copy: the start offers nothing rather
// than half a project.
TEST(UnsavedWorkFile, ReadsBackWhatItWroteAndNothingCutOrLonger) {
    for (const UnsavedWork& work : {SampleWork(), UnsavedWork{}}) {
        const auto bytes = EncodeUnsavedWork(work);
        EXPECT_EQ(DecodeUnsavedWork(bytes), work);
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(DecodeUnsavedWork(std::span(bytes).first(cut))) << cut;
        auto longer = bytes;
        longer.push_back(0);
        EXPECT_FALSE(DecodeUnsavedWork(longer));
    }
}

// The project files' readers pass over bytes after the last record; a copy of ours never has them,
// so a project block with such bytes is no copy either (it would not read back as it was written).
TEST(UnsavedWorkFile, AProjectBlockWithBytesAfterItsLastRecordIsNoCopy) {
    auto bytes = EncodeUnsavedWork(UnsavedWork{});
    const size_t lengthAt = 21 + 4 + 8 + 4 + 4 + 1;  // magic, version, time, two empty texts, mark
    const uint32_t length = uint32_t(bytes[lengthAt]) | uint32_t(bytes[lengthAt + 1]) << 8 |
                            uint32_t(bytes[lengthAt + 2]) << 16 | uint32_t(bytes[lengthAt + 3]) << 24;
    ASSERT_EQ(lengthAt + 4 + length + 1, bytes.size());  // the block, then "no program edits"
    bytes[lengthAt] = static_cast<uint8_t>(bytes[lengthAt] + 1);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(lengthAt + 4 + length), uint8_t{0});
    EXPECT_FALSE(DecodeUnsavedWork(bytes));
}

TEST(UnsavedWorkFile, OneCopyPerWorkingFile) {
    EXPECT_EQ(UnsavedWorkFileName("/d", "/a/config.led"), UnsavedWorkFileName("/d", "/a/config.led"));
    EXPECT_NE(UnsavedWorkFileName("/d", "/a/config.led"), UnsavedWorkFileName("/d", "/b/config.led"));
    EXPECT_EQ(AbsoluteWorkingFile("/a/./b/../config.led"), "/a/config.led");
}

}  // namespace
}  // namespace zeridud

/*
 * Compiles small projects into a ShowImage and checks the bytes at fixed offsets. An image opens
 * with 32 directory bytes, the scene counts of the program slots, followed by 52-byte scene
 * records: four header bytes, then 48 channel values. CompileShowImage returns the scene count of
 * the whole project, or 0 when it does not fit. It does not add the test program, so
 * BuildTestProgram has to run first where those four scenes are wanted.
 */
#include "controller/show_image.h"

#include <gtest/gtest.h>

#include "controller/controller_decoder.h"
#include "controller/programming_fixtures.h"

namespace zeridud {
namespace {

using testing::CompareImageWithProject;
using testing::ExpectedTestProgram;
using testing::MakeProject;
using testing::ReferenceCrc;

// Copies the bytes out, so a result taken before a recompilation can still be compared after it.
// The range is not checked.
std::vector<uint8_t> Bytes(const ShowImage& image, size_t from, size_t count) {
    return {image.Data() + from, image.Data() + from + count};
}

// Slot 30 starts with six scenes, more than the four that replace them, so appended or leftover
// scenes would show in the count.
TEST(ShowImage, EmptyProjectCompilesToTheTestProgramOnly) {
    Project project;
    Scene user;
    user.channels[0] = 7;
    project.programs[30].scenes = {user, user, user, user, user, user};  // replaced by the test program
    BuildTestProgram(project);
    EXPECT_EQ(project.programs[30].scenes, ExpectedTestProgram());

    ShowImage image;
    EXPECT_EQ(image.CompileShowImage(project), 4);
    std::vector<uint8_t> directory(32, 0);
    directory[30] = 4;
    EXPECT_EQ(Bytes(image, 0, 32), directory);
    EXPECT_EQ(image.CompiledEnd(), 32u + 4 * 52);
    // Scene 2 of the test program: 1 s = 0x0064 in 10 ms units, green on channels 2, 5, ... 47.
    const auto record = Bytes(image, 32 + 52, 52);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[1], 0);
    EXPECT_EQ(record[2], 0x00);
    EXPECT_EQ(record[3], 0x64);
    // The channel numbers above count from 1, the array from 0: channel 2 is index 1, byte 5 of
    // the record.
    EXPECT_EQ(record[4 + 1], 255);
    EXPECT_EQ(record[4 + 46], 255);
    EXPECT_EQ(record[4 + 0], 0);
}

TEST(ShowImage, SceneRecordFields) {
    struct Case {
        uint32_t time;
        uint8_t fade;
        uint8_t hi, lo;
    };
    // Scene time counts 50 ms steps and is stored times 5, high byte first, in 16 bits: 13100
    // gives 65500 = 0xFFDC, while 13108 gives 65540, which wraps to 4.
    const Case cases[] = {
        {20, 0, 0x00, 0x64}, {13100, 255, 0xFF, 0xDC}, {13108, 1, 0x00, 0x04}, {0, 255, 0, 0}};
    Project project;
    for (const auto& c : cases) {
        Scene s;
        s.time = c.time;
        s.fade = c.fade;
        s.channels[47] = 0x5A;
        project.programs[2].scenes.push_back(s);
    }
    ShowImage image;
    ASSERT_EQ(image.CompileShowImage(project), 4);
    EXPECT_EQ(image[2], 4);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto r = Bytes(image, 32 + 52 * i, 52);
        EXPECT_EQ(r[1], cases[i].fade) << i;
        EXPECT_EQ(r[2], cases[i].hi) << i;
        EXPECT_EQ(r[3], cases[i].lo) << i;
        EXPECT_EQ(r[51], 0x5A) << i;
    }
}

TEST(ShowImage, CapacityIs786ScenesCountedOverAllSlots) {
    for (int total : {786, 787}) {
        Project project = MakeProject(total - 4, 3);
        BuildTestProgram(project);
        ShowImage image;
        const int n = image.CompileShowImage(project);
        if (total == 786) {
            EXPECT_EQ(n, 786);
            EXPECT_EQ(image.CompiledEnd(), ShowImageCapacityEnd);
            EXPECT_EQ(ShowImageCapacityEnd, 40904u);
            EXPECT_EQ(CompareImageWithProject({image.Data(), 40904 + 8}, project), "");
        } else {
            EXPECT_EQ(n, 0);
            // The 787th record is written before the refusal.
            EXPECT_EQ(image.CompiledEnd(), 40904u + 52);
            EXPECT_EQ(image[40904 + 4], project.programs[30].scenes.back().channels[0]);
        }
    }
}

TEST(ShowImage, SlotOf255ScenesAndOversizedSlotDirectoryByte) {
    Project project;
    project.programs[0].scenes.resize(255);
    project.programs[1].scenes.resize(256);
    ShowImage image;
    // 511 scenes are within the total capacity, so the returned count gives no sign that slot 1
    // holds more than a directory byte can.
    EXPECT_EQ(image.CompileShowImage(project), 511);
    EXPECT_EQ(image[0], 255);
    EXPECT_EQ(image[1], 0);  // 256 mod 256: the session refuses to send this
}

TEST(ShowImage, StaleRecordsOfALongerCompilationStayAndAreChecksummed) {
    ShowImage image;
    Project longer = MakeProject(100, 5);
    image.CompileShowImage(longer);
    const auto tail = Bytes(image, 32 + 10 * 52, 90 * 52);

    Project shorter = MakeProject(10, 6);
    ASSERT_EQ(image.CompileShowImage(shorter), 10);
    EXPECT_EQ(Bytes(image, 32 + 10 * 52, 90 * 52), tail);
    // The 10 compiled records end at byte 552, so these 4096 bytes include old ones, and the
    // comparison must not count them as differences.
    EXPECT_EQ(CompareImageWithProject({image.Data(), 4096}, shorter), "");

    for (int pages : {1, 160, 248}) {
        image.ComputeImageChecksum(pages);
        EXPECT_EQ(image.ImageChecksum(), ReferenceCrc({image.Data(), pages * 256u - 8})) << pages;
    }
    ShowImage fresh;
    fresh.CompileShowImage(shorter);
    fresh.ComputeImageChecksum(160);
    // The same project gives another checksum in a reused image, because the leftover records lie
    // within the 160 pages.
    EXPECT_NE(fresh.ImageChecksum(), image.ImageChecksum());
}

TEST(ShowImage, TrailerAndRoom) {
    const std::array<uint8_t, 8> expected = {0xA1, 0xB2, 88, 0, 0x12, 0x34, 160, 0};
    EXPECT_EQ(ImageTrailer(0xA1, 0xB2, 88, 0x1234, 160), expected);
    // The room is pages * 256 less 32 directory and 8 trailer bytes, in whole records: 160 pages
    // leave 40920 bytes, and 40920 / 52 rounds down to 786.
    EXPECT_EQ(SceneRecordsThatFit(160), 786);
    EXPECT_EQ(SceneRecordsThatFit(159), 782);
    EXPECT_EQ(SceneRecordsThatFit(1), 4);
    EXPECT_EQ(SceneRecordsThatFit(0), 0);
}

}  // namespace
}  // namespace zeridud

/*
 * Checks the project and program codecs against hand-built byte samples and checks that damaged
 * input is refused with a fitting error. A sample pairs bytes with the value they stand for, so
 * decoding is compared with the value and encoding with the bytes. Refusals are tested from three
 * sides: files cut short at each length, counts and lengths larger than the data behind them, and
 * wrong version numbers. The test of oversized counts also measures the largest allocation, so the
 * probe has to be reset right before the decoder runs. A last table covers how a path's extension
 * selects the file kind.
 */
#include <gtest/gtest.h>

#include "files/alloc_probe.h"
#include "files/project_file.h"
#include "files/sample_files.h"
#include "worded.h"

namespace zeridud {
namespace {

using test::FileBytes;

std::vector<test::ProjectSample> ProjectSamples() {
    std::vector<test::ProjectSample> samples;
    samples.push_back({"empty project", test::EmptyProjectBytes(), Project{}});
    // One count per program slot, so index 30 is slot 31, the last one. A count of 300 does not
    // fit in one byte: it is stored as 2C 01 00 00, which catches a codec that handles only the
    // low byte.
    std::vector<uint32_t> counts(31, 0);
    counts[0] = 300;
    counts[3] = 1;
    counts[30] = 4;
    samples.push_back(test::MakeProjectSample("300 scenes in slot 1", counts));
    samples.push_back(test::MakeProjectSample("fixtures only", {}));
    return samples;
}

std::vector<test::ProgramSample> ProgramSamples() {
    return {test::MakeProgramSample("empty program", 0), test::MakeProgramSample("one scene", 1),
            test::MakeProgramSample("300 scenes", 300)};
}

TEST(ProjectCodec, ReadsHandWrittenFilesAndWritesThemBackByteForByte) {
    for (const auto& sample : ProjectSamples()) {
        SCOPED_TRACE(sample.label);
        Report error;
        auto project = DecodeProject(sample.bytes, &error);
        // The fatal check ends the test here on failure, because the lines below dereference the
        // result.
        ASSERT_TRUE(project) << Polish(error);
        EXPECT_EQ(*project, sample.project);
        EXPECT_EQ(EncodeProject(*project), sample.bytes);
    }
    // 4 bytes of version, 4 of fixture count and 31 empty slots of 4 bytes each: 4 + 4 + 124 =
    // 132.
    EXPECT_EQ(EncodeProject(Project{}).size(), 132u);
}

TEST(ProgramCodec, ReadsHandWrittenFilesAndWritesThemBackByteForByte) {
    for (const auto& sample : ProgramSamples()) {
        SCOPED_TRACE(sample.label);
        Report error;
        auto program = DecodeProgram(sample.bytes, &error);
        ASSERT_TRUE(program) << Polish(error);
        EXPECT_EQ(*program, sample.program);
        EXPECT_EQ(EncodeProgram(*program), sample.bytes);
    }
    // Version 1 and then a scene count of 0, both as little-endian 32-bit numbers.
    EXPECT_EQ(EncodeProgram(Program{}), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ProjectCodec, IgnoresBytesAfterTheLastRecord) {
    auto sample = test::MakeProjectSample("small", {1});
    auto bytes = sample.bytes;
    bytes.insert(bytes.end(), {9, 9, 9});
    auto project = DecodeProject(bytes);
    ASSERT_TRUE(project);
    EXPECT_EQ(*project, sample.project);

    auto program = test::MakeProgramSample("small", 2);
    program.bytes.push_back(7);
    // The result is compared without being unwrapped: a refusal holds no value and so differs from
    // the expected program.
    EXPECT_EQ(DecodeProgram(program.bytes), program.program);
}

TEST(ProjectCodec, RefusesEveryTruncation) {
    std::vector<uint32_t> counts(31, 0);
    counts[0] = 2;
    counts[30] = 1;
    auto sample = test::MakeProjectSample("small", counts);
    // The loop stops one short of the full size, which is the one length that must be accepted.
    // Lengths 0 to 3 cut into the version number itself, and even those must not be reported as a
    // wrong version.
    for (size_t size = 0; size < sample.bytes.size(); ++size) {
        DecodeError error;
        auto project = DecodeProject(std::span(sample.bytes).first(size), error);
        ASSERT_FALSE(project) << "cut at " << size;
        EXPECT_FALSE(error.wrongVersion);
        EXPECT_FALSE(error.what.Empty());
    }
    auto program = test::MakeProgramSample("small", 3);
    for (size_t size = 0; size < program.bytes.size(); ++size) {
        DecodeError error;
        ASSERT_FALSE(DecodeProgram(std::span(program.bytes).first(size), error)) << "cut at " << size;
        EXPECT_FALSE(error.what.Empty());
    }
}

// `program` selects DecodeProgram instead of DecodeProject. `expected` may stand anywhere in the
// Polish text, so it pins which fixture or slot gets the blame without fixing the whole wording.
struct BombCase {
    const char* label;
    bool program;
    std::vector<uint8_t> bytes;
    const char* expected;  // part of the description
};

// Counts and lengths a few bytes beyond what the file holds, and far beyond.
std::vector<BombCase> BombCases() {
    // Appends `n` zero words to `f` itself and returns a copy of everything written so far. It can
    // therefore end a case or, with the result dropped, fill slots in the middle of one.
    auto emptySlots = [](FileBytes& f, int n) {
        for (int i = 0; i < n; ++i) f.U32(0);
        return f.bytes;
    };
    std::vector<BombCase> cases;
    {
        FileBytes f;
        cases.push_back({"fixture count 2^32-1", false, emptySlots(f.U32(1).U32(0xFFFFFFFF), 31),
                         "Liczba urządzeń (4294967295)"});
    }
    {
        // One fixture of 20 bytes would fit, but then the 31 scene counts would not.
        FileBytes f;
        // After the fixture count there are 20 + 26 * 4 = 124 bytes, but one fixture and 31 scene
        // counts need at least 20 + 124 = 144.
        f.U32(1).U32(1).FixtureRecord(u"", 1, 3, 0, 1);
        cases.push_back({"fixture eats the programs", false, emptySlots(f, 26), "Liczba urządzeń (1)"});
    }
    {
        FileBytes f;
        // The 40 zero words leave 164 bytes after the fixture count, more than the 144 that one
        // fixture needs, so the count passes and the name length is what gets refused.
        f.U32(1).U32(1).U32(0xFFFFFFFF);
        cases.push_back({"name length 2^32-1", false, emptySlots(f, 40), "Urządzenie nr 1: długość nazwy"});
    }
    {
        FileBytes f;
        // The name claims 3 units but has 2. The 35 zero words are exactly the other 16 bytes of
        // the record plus 124 for the slots, so reading a third unit leaves the file 2 bytes
        // short.
        f.U32(1).U32(2).FixtureRecord(u"ab", 1, 3, 0, 1).U32(3).Raw({'x', 0, 'y', 0});
        cases.push_back({"second name one unit too long", false, emptySlots(f, 35), "Urządzenie nr 2"});
    }
    {
        FileBytes f;
        f.U32(1).U32(0).U32(0xFFFFFFFF);
        cases.push_back(
            {"scene count 2^32-1 in slot 1", false, emptySlots(f, 30), "Program nr 1: liczba scen"});
    }
    {
        FileBytes f;
        f.U32(1).U32(0);
        emptySlots(f, 30);
        f.U32(2).SceneRecord(20, 0, 0);
        cases.push_back({"slot 31 one scene short", false, f.bytes, "Program nr 31: liczba scen (2)"});
    }
    {
        FileBytes f;
        f.U32(1).U32(0);
        emptySlots(f, 5);
        // After this scene 25 slots remain, which need 100 bytes, and only 20 counts (80 bytes)
        // follow.
        f.U32(1).SceneRecord(1, 0, 0);  // fits only by eating the counts of the slots after it
        cases.push_back({"scene eats later counts", false, emptySlots(f, 20), "Program nr 6"});
    }
    {
        FileBytes f;
        cases.push_back(
            {"program count 2^32-1", true, f.U32(1).U32(0xFFFFFFFF).bytes, "liczba scen (4294967295)"});
    }
    {
        FileBytes f;
        cases.push_back(
            {"program one scene short", true, f.U32(1).U32(2).SceneRecord(1, 0, 0).bytes, "liczba scen (2)"});
    }
    return cases;
}

TEST(ProjectCodec, RefusesCountsAndLengthsBeyondTheFileWithoutReservingForThem) {
    for (const auto& c : BombCases()) {
        SCOPED_TRACE(c.label);
        DecodeError error;
        // Only the decoding may stand between the reset and the reading of the probe: building the
        // Polish text for the later checks allocates too.
        test::ResetLargestAllocation();
        bool accepted =
            c.program ? DecodeProgram(c.bytes, error).has_value() : DecodeProject(c.bytes, error).has_value();
        EXPECT_LT(test::LargestAllocation(), 4096u);
        EXPECT_FALSE(accepted);
        EXPECT_FALSE(error.wrongVersion);
        EXPECT_NE(Polish(error.what).find(c.expected), std::string::npos) << Polish(error.what);
    }
}

TEST(ProjectCodec, WrongVersionIsReportedAsSuch) {
    // The last entry reads as 1 + 2^24, so comparing just the first byte would accept it. Two
    // entries end right after the version, which shows that it is judged before the missing rest.
    const std::vector<uint8_t> files[] = {{2, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 1}};
    for (const auto& bytes : files) {
        DecodeError projectError, programError;
        EXPECT_FALSE(DecodeProject(bytes, projectError));
        EXPECT_FALSE(DecodeProgram(bytes, programError));
        EXPECT_TRUE(projectError.wrongVersion);
        EXPECT_TRUE(programError.wrongVersion);
        // `rfind(text, 0) == 0` means "starts with": the search may match at position 0 and
        // nowhere else.
        EXPECT_EQ(Polish(projectError.what).rfind("Niezgodność wersji.", 0), 0u) << Polish(projectError.what);
        EXPECT_EQ(Polish(programError.what).rfind("Zła wersja pliku", 0), 0u) << Polish(programError.what);
    }
}

TEST(ShowFileKind, ChosenByExtension) {
    // The table fixes three rules: upper and lower case count the same, a name without a dot has
    // no extension even if it reads "seq", and a dot in a folder's name does not count.
    const std::pair<const char*, ShowFileKind> cases[] = {
        {"show.prj", ShowFileKind::Project}, {"dir/config.led", ShowFileKind::Project},
        {"A.PRJ", ShowFileKind::Project},    {"p.seq", ShowFileKind::Program},
        {"p.Seq", ShowFileKind::Program},    {"show.json", ShowFileKind::Unknown},
        {"seq", ShowFileKind::Unknown},      {"dir.prj/file", ShowFileKind::Unknown},
        {"", ShowFileKind::Unknown},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(ShowFileKindOf(path), kind) << path;
}

}  // namespace
}  // namespace zeridud

/*
 * Checks the JSON form of projects and programs in both directions: models become text in a fixed
 * layout, text becomes models again, and faulty text is refused with a message that names the
 * place. String helpers build compact JSON, so a test can spoil one spot and leave the rest valid.
 * Two inputs feed the readers bit by bit: one cuts a ready text into pieces, the other makes up
 * text as it goes. The table of refusals serves two tests, once against the expected messages and
 * once to compare reading in pieces with reading whole.
 */
#include "files/show_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "files/sample_files.h"

namespace zeridud {
namespace {

// "a, a+1, ..." as the writer lists channels, `count` values.
std::string ChannelList(int count, int first = 0, const char* separator = ", ") {
    std::string out;
    // Values wrap at 256 as the uint8_t channels of MakeScene do: a start of 220 would give 220 to
    // 255, then 0 to 11. The separator goes in front of each value but the first, so none trails.
    for (int i = 0; i < count; ++i) out += (i ? separator : "") + std::to_string((first + i) % 256);
    return out;
}

// The values are strings, not numbers, so that a case can put 1.5, true or a lone minus where a
// number belongs. The defaults give a valid scene with channels 0 to 47.
std::string SceneJson(const std::string& channels = ChannelList(48, 0, ","), const std::string& time = "20",
                      const std::string& fade = "0") {
    return "{\"time\":" + time + ",\"fade\":" + fade + ",\"channels\":[" + channels + "]}";
}

std::string ProgramJson(const std::string& scenes) { return "{\"version\":1,\"scenes\":[" + scenes + "]}"; }

// A project has 31 program slots, so the default count is valid and 30 or 32 make the cases of a
// wrong count. The devices text goes in as it stands and may be broken JSON.
std::string ProjectJson(const std::string& devices, int slots = 31) {
    std::string programs;
    for (int i = 0; i < slots; ++i) programs += i ? ",[]" : "[]";
    return "{\"version\":1,\"devices\":[" + devices + "],\"programs\":[" + programs + "]}";
}

// The names show how the writer picks their form. Valid UTF-16 becomes a string with escapes, as
// the quote, U+0001 and newline do in the third. A lone surrogate cannot be written as UTF-8, so
// the second becomes a list of code units: D800, quote and 01 give 55296, 34, 1.
TEST(ShowJson, ProjectComesOutOneRecordPerLine) {
    Project project;
    project.devices = {test::MakeDevice(u"Żółw", 1, 3, RGB, 1),
                       test::MakeDevice(std::u16string{u'\xD800', u'"', u'\x01'}, 49, 52, 9, 2),
                       test::MakeDevice(u"\"\x01\n", 0, 0, 0, 0)};
    project.programs[1].scenes = {test::MakeScene(20, 255, 0), test::MakeScene(0, 1, 200)};
    std::string expected =
        "{\n"
        "  \"version\": 1,\n"
        "  \"devices\": [\n"
        "    {\"name\": \"Żółw\", \"startAddress\": 1, \"endAddress\": 3, \"deviceType\": 0, \"vizIndex\": "
        "1},\n"
        "    {\"name\": {\"utf16\":[55296,34,1]}, \"startAddress\": 49, \"endAddress\": 52, \"deviceType\": "
        "9, "
        "\"vizIndex\": 2},\n"
        "    {\"name\": \"\\\"\\u0001\\n\", \"startAddress\": 0, \"endAddress\": 0, \"deviceType\": 0, "
        "\"vizIndex\": 0}\n"
        "  ],\n"
        "  \"programs\": [\n"
        "    [],\n"
        "    [\n"
        "      {\"time\": 20, \"fade\": 255, \"channels\": [" +
        ChannelList(48) +
        "]},\n"
        "      {\"time\": 0, \"fade\": 1, \"channels\": [" +
        ChannelList(48, 200) + "]}\n    ],\n";
    // Slots 0 and 1 are in the text above, so 2 to 30 remain; slot 30 ends the list and has no
    // comma.
    for (int i = 2; i < 31; ++i) expected += i < 30 ? "    [],\n" : "    []\n";
    expected += "  ]\n}\n";
    EXPECT_EQ(ProjectToJson(project), expected);

    EXPECT_EQ(ProgramToJson(Program{}), "{\n  \"version\": 1,\n  \"scenes\": []\n}\n");
    // rfind from position 0 can match at the start alone, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(ProjectToJson(Project{}).rfind(
                  "{\n  \"version\": 1,\n  \"devices\": [],\n  \"programs\": [\n    [],\n", 0),
              0u);
}

TEST(ShowJson, EveryValueSurvivesTheRoundTrip) {
    std::vector<uint32_t> counts(31, 0);
    // The first and the last slot are filled and those between stay empty, so a slot shifted or
    // dropped on the way would show. With 300 scenes the channel values also pass 255 and wrap.
    counts[0] = 300;
    counts[30] = 3;
    auto sample = test::MakeProjectSample("rich", counts);
    // The name ends with a low surrogate before a high one. In that order they are no pair, so the
    // name has to travel as code units, control characters included. INT32_MIN is the lowest type
    // the field can hold.
    sample.project.devices.push_back(test::MakeDevice(u"\t\r\b\f/\x7F\xDC00\xD800", 0, 0, INT32_MIN, 0));
    std::string error;
    auto project = ProjectFromJson(ProjectToJson(sample.project), &error);
    ASSERT_TRUE(project) << error;
    EXPECT_EQ(*project, sample.project);

    auto program = test::MakeProgramSample("300", 300);
    EXPECT_EQ(ProgramFromJson(ProgramToJson(program.program), &error), program.program) << error;
}

// Each case has one fixture that starts at 1 and ends at 3. The name is where the spellings
// differ, and the end address shows that a reordered key still reached its own field.
TEST(ShowJson, ReaderTakesAnyLayoutKeyOrderAndEscape) {
    struct Case {
        const char* label;
        std::string json;
        std::u16string name;
    };
    const Case cases[] = {
        {"compact",
         ProjectJson("{\"name\":\"Lampa\",\"startAddress\":1,\"endAddress\":3,\"deviceType\":0,"
                     "\"vizIndex\":1}"),
         u"Lampa"},
        {"keys reordered, spaces",
         ProjectJson(" {\t\"vizIndex\" :1 "
                     ",\r\n\"deviceType\":0,\"endAddress\":3,\"startAddress\":1,\"name\":\"x\"} "),
         u"x"},
        {"escapes",
         ProjectJson("{\"name\":\"\\u017b\\u00F3\\uD83D\\uDCA1\\/\",\"startAddress\":1,"
                     "\"endAddress\":3,\"deviceType\":0,\"vizIndex\":1}"),
         std::u16string{u'Ż', u'ó', u'\xD83D', u'\xDCA1', u'/'}},
        {"code units",
         ProjectJson("{\"name\":{\"utf16\":[65,56320,55296]},\"startAddress\":1,"
                     "\"endAddress\":3,\"deviceType\":0,\"vizIndex\":1}"),
         std::u16string{u'A', u'\xDC00', u'\xD800'}},
        {"byte-order mark",
         "\xEF\xBB\xBF" + ProjectJson("{\"name\":\"\",\"startAddress\":1,\"endAddress\":3,"
                                      "\"deviceType\":0,\"vizIndex\":1}"),
         u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto project = ProjectFromJson(c.json, &error);
        ASSERT_TRUE(project) << error;
        ASSERT_EQ(project->devices.size(), 1u);
        EXPECT_EQ(project->devices[0].name, c.name);
        EXPECT_EQ(project->devices[0].endAddress, 3u);
    }
}

// One text that must be refused. `project` picks the reader, and `expected` is a part of the
// message, not the whole, so a case pins down just what it is about: "is outside" is enough for
// the huge number.
struct RefusalCase {
    const char* label;
    std::string json;
    bool project;
    const char* expected;
};

// The channel 256 case drops the leading 0 of "0,1,...,47" and puts 256 there, which keeps the
// count at 48, so that the range alone is at fault. The text cut at 60 bytes ends inside the
// channel list, after "0,1,2". Some cases also fix which complaint comes first: the name with bad
// UTF-8 sits in a fixture that lacks keys too, yet the UTF-8 message is the one expected.
std::vector<RefusalCase> RefusalCases() {
    return {
        {"empty input", "", false, "line 1, column 1: syntax error"},
        {"not an object", "[]", false, "expected an object"},
        {"missing key", "{\"version\":1}", false, "missing key \"scenes\""},
        {"unknown key", "{\"version\":1,\"scenes\":[],\"x\":0}", false, "unknown key \"x\""},
        {"key twice", "{\"version\":1,\"version\":1,\"scenes\":[]}", false, "key \"version\" appears twice"},
        {"version 2", "{\"version\":2,\"scenes\":[]}", false, "version: version 2 is not supported"},
        {"47 channels", ProgramJson(SceneJson(ChannelList(47, 0, ","))), false,
         "scenes[0].channels: expected 48 elements, found 47"},
        {"49 channels", ProgramJson(SceneJson(ChannelList(49, 0, ","))), false,
         "scenes[0].channels: expected 48 elements, found 49"},
        {"channel 256", ProgramJson(SceneJson("256" + ChannelList(48, 0, ",").substr(1))), false,
         "scenes[0].channels[0]: 256 is outside 0..255"},
        {"fade -1", ProgramJson(SceneJson(ChannelList(48, 0, ","), "1", "-1")), false,
         "fade: -1 is outside 0..255"},
        {"time 2^32", ProgramJson(SceneJson(ChannelList(48, 0, ","), "4294967296")), false,
         "time: 4294967296 is outside 0..4294967295"},
        {"huge number", ProgramJson(SceneJson(ChannelList(48, 0, ","), "99999999999999999999999999")), false,
         "is outside"},
        {"fraction", ProgramJson(SceneJson(ChannelList(48, 0, ","), "1.5")), false,
         "expected a whole number"},
        {"exponent", ProgramJson(SceneJson(ChannelList(48, 0, ","), "2e1")), false,
         "expected a whole number"},
        {"leading zero", ProgramJson(SceneJson(ChannelList(48, 0, ","), "020")), false, "syntax error"},
        {"string for number", ProgramJson(SceneJson(ChannelList(48, 0, ","), "\"20\"")), false,
         "expected a number"},
        {"second scene on line 3", "{\"version\":1,\n\"scenes\":[" + SceneJson() + ",\n{}]}", false,
         "scenes[1]: missing key \"time\""},
        {"trailing text", ProgramJson("") + " x", false, "expected end of input"},
        {"missing comma", "{\"version\":1 \"scenes\":[]}", false, "syntax error"},
        {"cut short", ProgramJson(SceneJson()).substr(0, 60), false, "expected"},
        {"30 programs", ProjectJson("", 30), true, "programs: expected 31 elements, found 30"},
        {"32 programs", ProjectJson("", 32), true, "programs: expected 31 elements, found 32"},
        {"type 2^31",
         ProjectJson(
             "{\"name\":\"a\",\"startAddress\":1,\"endAddress\":3,\"deviceType\":2147483648,\"vizIndex\":1}"),
         true, "devices[0].deviceType: 2147483648 is outside -2147483648..2147483647"},
        {"bad UTF-8", ProjectJson("{\"name\":\"\xC5\",\"startAddress\":1}"), true, "ill-formed UTF-8"},
        {"encoded surrogate", ProjectJson("{\"name\":\"\xED\xA0\x80\"}"), true, "ill-formed UTF-8"},
        {"overlong", ProjectJson("{\"name\":\"\xC0\xAF\"}"), true, "ill-formed UTF-8"},
        {"raw newline in name", ProjectJson("{\"name\":\"a\nb\"}"), true, "control character U+000A"},
        {"bad escape", ProjectJson("{\"name\":\"\\x41\"}"), true, "forbidden character after backslash"},
        {"short \\u", ProjectJson("{\"name\":\"\\u12\"}"), true, "'\\u' must be followed by 4 hex digits"},
        {"unterminated name", "{\"version\":1,\"devices\":[{\"name\":\"abc", true, "syntax error"},
        {"program shape for project", ProgramJson(""), true, "unknown key \"scenes\""},
        {"lone surrogate escape", ProjectJson("{\"name\":\"\\ud800\"}"), true, "surrogate"},
        {"code unit 65536",
         ProjectJson("{\"name\":{\"utf16\":[65536]},\"startAddress\":1,\"endAddress\":3,"
                     "\"deviceType\":0,\"vizIndex\":1}"),
         true, "devices[0].name.utf16[0]: 65536 is outside 0..65535"},
        {"lone low surrogate", ProjectJson("{\"name\":\"\\udc00\"}"), true, "lone surrogate \\uDC00"},
        {"high surrogate without its pair", ProjectJson("{\"name\":\"\\ud800\\u0041\"}"), true,
         "lone surrogate \\uD800"},
        {"minus alone", ProgramJson(SceneJson(ChannelList(48, 0, ","), "-")), false, "syntax error"},
        {"point without digits", ProgramJson(SceneJson(ChannelList(48, 0, ","), "1.")), false,
         "syntax error"},
        {"true for a number", ProgramJson(SceneJson(ChannelList(48, 0, ","), "true")), false,
         "scenes[0].time: expected a number"},
        {"comma before the end of a list", ProgramJson(SceneJson() + ","), false,
         "syntax error: expected a value, found ']'"},
        {"devices not a list", "{\"version\":1,\"devices\":{}}", true, "devices: expected a list"},
        {"escaped control character in a key", "{\"version\":1,\"\\u001b[31m\":0}", false,
         "top level: unknown key \"\\u001b[31m\""},
        {"code units with another key",
         ProjectJson("{\"name\":{\"utf16\":[],\"x\":1},\"startAddress\":1,\"endAddress\":3,"
                     "\"deviceType\":0,\"vizIndex\":1}"),
         true, "devices[0].name: unknown key \"x\""},
    };
}

TEST(ShowJson, ReaderRefusesWithTheLineAndPlace) {
    for (const auto& c : RefusalCases()) {
        SCOPED_TRACE(c.label);
        std::string error;
        bool accepted = c.project ? ProjectFromJson(c.json, &error).has_value()
                                  : ProgramFromJson(c.json, &error).has_value();
        EXPECT_FALSE(accepted);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// Hands the text over `size` bytes at a time and counts what it handed over.
class PieceInput : public JsonInput {
public:
    // Keeps a view, not a copy, so the text must outlive the input.
    PieceInput(std::string_view text, size_t size) : text_(text), size_(size) {}
    // When the text is used up the piece is empty and the call still returns true: that marks the
    // end, while false is for a read error. "abcde" with size 2 gives "ab", "cd", "e" and then an
    // empty piece.
    bool Next(std::string_view& piece, std::string&) override {
        piece = text_.substr(0, size_);
        text_.remove_prefix(piece.size());
        handedOver += piece.size();
        return true;
    }
    size_t handedOver = 0;

private:
    std::string_view text_;
    size_t size_;
};

// A head, `count` copies of a filler and a tail, handed over a megabyte at a time without being held.
class GeneratedInput : public JsonInput {
public:
    GeneratedInput(std::string head, char filler, uint64_t count, std::string tail)
        : head_(std::move(head)), tail_(std::move(tail)), filler_(1 << 20, filler), left_(count) {}
    // Goes through head, filler and tail, then gives empty pieces for the end. The pieces are
    // views into members, and the tail's is gone with the next call, so a caller must be done with
    // a piece before it asks again.
    bool Next(std::string_view& piece, std::string&) override {
        if (!headDone_) {
            headDone_ = true;
            piece = head_;
        } else if (left_ > 0) {
            // The same block is handed out over and over, and the last piece is cut to what is
            // left: a count of 1,500,000 gives 1,048,576 bytes and then 451,424.
            piece = std::string_view(filler_).substr(
                0, static_cast<size_t>(std::min<uint64_t>(left_, filler_.size())));
            left_ -= piece.size();
        } else {
            // The exchange empties tail_, so the call after this one gives the empty piece that
            // ends the text. tailKept_ keeps the characters alive, since the piece merely points
            // at them.
            tailKept_ = std::exchange(tail_, std::string());
            piece = tailKept_;
        }
        handedOver += piece.size();
        return true;
    }
    uint64_t handedOver = 0;

private:
    std::string head_, tail_, tailKept_;
    std::string filler_;
    uint64_t left_;
    bool headDone_ = false;
};

// `after` goes behind the last scene but inside the list, so a test can put broken text there. A
// default scene is 167 bytes and a comma, so 65,535 of them come to about 11 MB; reserving first
// spares moving that text as it grows.
std::string ProgramOfScenes(size_t count, const std::string& after = "") {
    const std::string scene = SceneJson();
    std::string scenes;
    scenes.reserve(count * (scene.size() + 1));
    for (size_t i = 0; i < count; ++i) scenes += (i ? "," : "") + scene;
    return ProgramJson(scenes + after);
}

// The reader asks for text a piece at a time: where the pieces end changes nothing it reads or says.
TEST(ShowJson, TextInPiecesReadsAsTheWholeText) {
    std::vector<uint32_t> counts(31, 0);
    counts[3] = 40;
    auto sample = test::MakeProjectSample("rich", counts);
    sample.project.devices.push_back(test::MakeDevice(u"\t\xDC00\xD800 Żółw \U0001F4A1", 0, 0, INT32_MIN, 0));
    const std::string project = "\xEF\xBB\xBF" + ProjectToJson(sample.project);
    // Sizes 1 and 2 cut inside the three-byte mark at the start, and the small sizes also cut
    // UTF-8 characters, escapes and numbers. At 4096 a refusal text fits in one piece while the
    // project still takes several.
    for (size_t size : {1, 2, 3, 7, 4096}) {
        SCOPED_TRACE(size);
        PieceInput input(project, size);
        std::string error;
        EXPECT_EQ(ProjectFromJsonInput(input, &error), sample.project) << error;
        for (const auto& c : RefusalCases()) {
            SCOPED_TRACE(c.label);
            std::string whole, pieces;
            PieceInput cases(c.json, size);
            if (c.project) {
                EXPECT_FALSE(ProjectFromJson(c.json, &whole));
                EXPECT_FALSE(ProjectFromJsonInput(cases, &pieces));
            } else {
                EXPECT_FALSE(ProgramFromJson(c.json, &whole));
                EXPECT_FALSE(ProgramFromJsonInput(cases, &pieces));
            }
            // The whole messages are compared, so the line and column must not depend on where a
            // piece ended.
            EXPECT_EQ(pieces, whole);
        }
    }
}

TEST(ShowJson, NumbersAtTheEdgesOfTheirFields) {
    // "-0" equals 0 and so lies within 0 to 255, unlike the -1 among the refusals. The list of 47
    // values from 1 fills the other channels.
    auto program =
        ProgramFromJson(ProgramJson(SceneJson("-0," + ChannelList(47, 1, ","), "4294967295", "255")));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->scenes[0].time, 4294967295u);
    EXPECT_EQ(program->scenes[0].fade, 255);
    EXPECT_EQ(program->scenes[0].channels[0], 0);
    std::string error;
    auto project = ProjectFromJson(
        ProjectJson("{\"name\":\"\",\"startAddress\":0,\"endAddress\":4294967295,\"deviceType\":-2147483648,"
                    "\"vizIndex\":0}"),
        &error);
    ASSERT_TRUE(project) << error;
    EXPECT_EQ(project->devices[0].deviceType, INT32_MIN);
    EXPECT_EQ(project->devices[0].endAddress, 4294967295u);
}

// 65,535 scenes is the most a program may have in a file the editor reads; one more is refused at
// that scene, naming the program, and nothing after it is read.
TEST(ShowJson, AProgramOfMoreThan65535ScenesIsRefusedAtTheFirstSceneTooMany) {
    std::string error;
    auto largest = ProgramFromJson(ProgramOfScenes(65535), &error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->scenes.size(), 65535u);
    // Ties the two limits together: a program with the most scenes encodes to exactly the largest
    // file size.
    EXPECT_EQ(EncodeProgram(*largest).size(), MaxProgramFileSize);

    const std::string more = ProgramOfScenes(70000, ",x");
    PieceInput input(more, 4096);
    EXPECT_FALSE(ProgramFromJsonInput(input, &error));
    EXPECT_EQ(error, "scenes: the program has more than 65535 scenes, the most a program file may have");
    // 65,535 of 70,000 scenes is about 93.6% of the text. The bound of 95% leaves room for the
    // scene too many and the rest of its piece, but not for a reader that goes on to the end.
    EXPECT_LT(input.handedOver, more.size() * 95 / 100);

    const std::string program = ProgramOfScenes(65536);
    // From the first bracket to the last: the list of scenes with its own brackets, ready to be
    // one slot of a project.
    const std::string scenes = program.substr(program.find('['), program.rfind(']') - program.find('[') + 1);
    std::string slots = "[],[],";
    slots += scenes;
    // The long list is slot 2, and slots 3 to 30 bring the count to 31. The path in the message
    // counts from 0 and its sentence from 1, hence programs[2] and program 3.
    for (int i = 3; i < 31; ++i) slots += ",[]";
    EXPECT_FALSE(ProjectFromJson("{\"version\":1,\"devices\":[],\"programs\":[" + slots + "]}", &error));
    EXPECT_EQ(
        error,
        "programs[2]: program 3 has more than 65535 scenes, the most a program may have in a project or "
        "program file");
}

// A project the readers would refuse as larger than the largest project file is refused here too,
// where it outgrows it.
TEST(ShowJson, AProjectLargerThanTheLargestFileIsRefused) {
    // The file: version, fixture count, one fixture of 20 bytes and its name, 31 empty slots.
    const uint64_t units = (MaxProjectFileSize - (8 + 20 + 31 * 4)) / 2;
    // Each 'a' is one byte here but two in the file. The limit of 108722713 less 152 other bytes
    // leaves 108722561, which is 54361280 units and a spare byte. That many units end one byte
    // under the limit, and one more unit ends one byte over it.
    for (uint64_t count : {units, units + 1}) {
        SCOPED_TRACE(count);
        GeneratedInput input(
            "{\"version\":1,\"devices\":[{\"name\":\"", 'a', count,
            "\",\"startAddress\":1,\"endAddress\":1,\"deviceType\":2,\"vizIndex\":1}],"
            "\"programs\":[[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],[],"
            "[],[],[],[],[],[],[],[]]}");
        std::string error;
        auto project = ProjectFromJsonInput(input, &error);
        if (count == units) {
            ASSERT_TRUE(project) << error;
            EXPECT_LE(EncodeProject(*project).size(), MaxProjectFileSize);
        } else {
            EXPECT_FALSE(project);
            EXPECT_EQ(error,
                      "devices[0].name: the project file would have more than 108722713 bytes, the most the "
                      "editor and zeridud-cli read");
        }
    }
}

// Text that goes on beyond the largest JSON of its kind (a file that grows while it is read) is
// refused once it passes the limit.
TEST(ShowJson, TextBeyondTheLimitIsRefusedWithoutReadingOn) {
    // Spaces between values are valid JSON, so the size limit alone can end this terabyte of them.
    GeneratedInput input("{\"version\":1,\"scenes\":[", ' ', uint64_t(1) << 40, "]}");
    std::string error;
    EXPECT_FALSE(ProgramFromJsonInput(input, &error));
    EXPECT_EQ(error, "too large: more than 55573808 bytes, the JSON of a program may have at most 55573808");
    // The limit shows at the piece that crosses it, so up to one piece of 1 << 20 bytes may be
    // taken beyond it.
    EXPECT_LE(input.handedOver, MaxProgramJsonSize + (1 << 20));
}

TEST(ShowJson, AReadErrorIsTheRefusal) {
    struct FailingInput : JsonInput {
        bool Next(std::string_view& piece, std::string& error) override {
            // A sound beginning makes the reader ask again. The second call fails, and its message
            // must be reported, not a syntax error for text that stops after a comma.
            if (calls++ == 0) {
                piece = "{\"version\":1,";
                return true;
            }
            error = "Input/output error";
            return false;
        }
        int calls = 0;
    } input;
    std::string error;
    EXPECT_FALSE(ProgramFromJsonInput(input, &error));
    EXPECT_EQ(error, "cannot read: Input/output error");
}

// A message quotes a number or a key only so far, however long it is in the text.
TEST(ShowJson, MessagesQuoteLittleOfTheText) {
    std::string error;
    // Of the million digits 40 are shown, and the full count follows in brackets.
    EXPECT_FALSE(
        ProgramFromJson(ProgramJson(SceneJson(ChannelList(48, 0, ","), std::string(1000000, '9'))), &error));
    EXPECT_EQ(error,
              "scenes[0].time: " + std::string(40, '9') + "... (1000000 digits) is outside 0..4294967295");

    EXPECT_FALSE(ProgramFromJson("{\"version\":1,\"" + std::string(1000000, 'k') + "\":0}", &error));
    EXPECT_EQ(error, "top level: unknown key \"" + std::string(40, 'k') + "\"...");

    EXPECT_FALSE(ProgramFromJson(
        ProgramJson(SceneJson(ChannelList(48, 0, ","), "1." + std::string(1000000, '5'))), &error));
    EXPECT_EQ(error, "scenes[0].time: expected a whole number");
    EXPECT_FALSE(ProgramFromJson(
        ProgramJson(SceneJson(ChannelList(48, 0, ","), "-" + std::string(1000000, '1'))), &error));
    // The wording is left open here; the bound shows that a minus sign does not get round the
    // shortening.
    EXPECT_LT(error.size(), 120u) << error;
}

}  // namespace
}  // namespace zeridud

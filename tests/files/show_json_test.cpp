#include "files/show_json.h"

#include <gtest/gtest.h>

#include "files/sample_files.h"

namespace zeridud {
namespace {

// "a, a+1, ..." as the writer lists channels, `count` values.
std::string ChannelList(int count, int first = 0, const char* separator = ", ") {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? separator : "") + std::to_string((first + i) % 256);
    return out;
}

std::string SceneJson(const std::string& channels = ChannelList(48, 0, ","), const std::string& time = "20",
                      const std::string& fade = "0") {
    return "{\"time\":" + time + ",\"fade\":" + fade + ",\"channels\":[" + channels + "]}";
}

std::string ProgramJson(const std::string& scenes) { return "{\"version\":1,\"scenes\":[" + scenes + "]}"; }

std::string ProjectJson(const std::string& devices, int slots = 31) {
    std::string programs;
    for (int i = 0; i < slots; ++i) programs += i ? ",[]" : "[]";
    return "{\"version\":1,\"devices\":[" + devices + "],\"programs\":[" + programs + "]}";
}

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
    for (int i = 2; i < 31; ++i) expected += i < 30 ? "    [],\n" : "    []\n";
    expected += "  ]\n}\n";
    EXPECT_EQ(ProjectToJson(project), expected);

    EXPECT_EQ(ProgramToJson(Program{}), "{\n  \"version\": 1,\n  \"scenes\": []\n}\n");
    EXPECT_EQ(ProjectToJson(Project{}).rfind(
                  "{\n  \"version\": 1,\n  \"devices\": [],\n  \"programs\": [\n    [],\n", 0),
              0u);
}

TEST(ShowJson, EveryValueSurvivesTheRoundTrip) {
    std::vector<uint32_t> counts(31, 0);
    counts[0] = 300;
    counts[30] = 3;
    auto sample = test::MakeProjectSample("rich", counts);
    sample.project.devices.push_back(test::MakeDevice(u"\t\r\b\f/\x7F\xDC00\xD800", 0, 0, INT32_MIN, 0));
    std::string error;
    auto project = ProjectFromJson(ProjectToJson(sample.project), &error);
    ASSERT_TRUE(project) << error;
    EXPECT_EQ(*project, sample.project);

    auto program = test::MakeProgramSample("300", 300);
    EXPECT_EQ(ProgramFromJson(ProgramToJson(program.program), &error), program.program) << error;
}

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

TEST(ShowJson, ReaderRefusesWithTheLineAndPlace) {
    struct Case {
        const char* label;
        std::string json;
        bool project;
        const char* expected;
    };
    const Case cases[] = {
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
        {"code units with another key",
         ProjectJson("{\"name\":{\"utf16\":[],\"x\":1},\"startAddress\":1,\"endAddress\":3,"
                     "\"deviceType\":0,\"vizIndex\":1}"),
         true, "devices[0].name: unknown key \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        bool accepted = c.project ? ProjectFromJson(c.json, &error).has_value()
                                  : ProgramFromJson(c.json, &error).has_value();
        EXPECT_FALSE(accepted);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zeridud

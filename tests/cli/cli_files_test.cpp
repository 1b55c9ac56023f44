#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "cli/run_cli.h"
#include "controller/programming_fixtures.h"
#include "files/file_state.h"
#include "files/project_file.h"
#include "files/sample_files.h"
#include "files/show_json.h"
#include "temp_dir.h"

namespace zeridud {
namespace {

using test::ReadBytes;
using test::RunCli;
using test::WriteBytes;

// Sanitizers reserve terabytes of address space, so the memory bound is checked in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr rlim_t MemoryLimit = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr rlim_t MemoryLimit = 0;
#else
constexpr rlim_t MemoryLimit = 64u << 20;
#endif
#else
constexpr rlim_t MemoryLimit = 64u << 20;
#endif

std::vector<uint32_t> SlotCounts(std::initializer_list<std::pair<int, uint32_t>> counts) {
    std::vector<uint32_t> out(31, 0);
    for (auto [slot, n] : counts) out[size_t(slot)] = n;
    return out;
}

class CliFilesTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(CliFilesTest, EachCommandHasHelp) {
    for (std::string command : {"dump", "build"}) {
        auto r = RunCli({command, "--help"}, dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("Usage: zeridud-cli " + command, 0), 0u) << r.out;
    }
    auto wrong = RunCli({"build", "only-one.json"}, dir);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("Usage"), std::string::npos);
}

TEST_F(CliFilesTest, DumpShowsTheValuesOfAHandWrittenProject) {
    auto sample = test::MakeProjectSample("show", SlotCounts({{0, 300}, {7, 1}, {30, 4}}), true);
    WriteBytes(dir.Path("show.prj"), sample.bytes);
    auto r = RunCli({"dump", dir.Path("show.prj")}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["version"], 1);
    ASSERT_EQ(json["devices"].size(), sample.project.devices.size());
    for (size_t i = 0; i < sample.project.devices.size(); ++i) {
        const auto& d = sample.project.devices[i];
        const auto& j = json["devices"][i];
        EXPECT_EQ(j["name"], ToUtf8(d.name));
        EXPECT_EQ(j["startAddress"], d.startAddress);
        EXPECT_EQ(j["endAddress"], d.endAddress);
        EXPECT_EQ(j["deviceType"], d.deviceType);
        EXPECT_EQ(j["vizIndex"], d.vizIndex);
        EXPECT_EQ(j.size(), 5u);
    }
    ASSERT_EQ(json["programs"].size(), 31u);
    for (size_t slot = 0; slot < 31; ++slot) {
        const auto& scenes = sample.project.programs[slot].scenes;
        ASSERT_EQ(json["programs"][slot].size(), scenes.size());
        for (size_t k = 0; k < scenes.size(); ++k) {
            const auto& j = json["programs"][slot][k];
            EXPECT_EQ(j["time"], scenes[k].time);
            EXPECT_EQ(j["fade"], scenes[k].fade);
            EXPECT_EQ(j["channels"].get<std::vector<int>>(),
                      std::vector<int>(scenes[k].channels.begin(), scenes[k].channels.end()));
        }
    }
}

TEST_F(CliFilesTest, BuildOfADumpReproducesTheFileByteForByte) {
    auto longProgram = test::MakeProgramSample("long", 300);
    const std::pair<std::string, std::vector<uint8_t>> files[] = {
        {"empty.prj", test::EmptyProjectBytes()},
        {"show.prj", test::MakeProjectSample("odd names", SlotCounts({{0, 300}, {30, 4}})).bytes},
        {"config.led", test::MakeProjectSample("fixtures", {}).bytes},
        {"empty.seq", {1, 0, 0, 0, 0, 0, 0, 0}},
        {"long.seq", longProgram.bytes},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        WriteBytes(dir.Path(name), bytes);
        auto dumped = RunCli({"dump", dir.Path(name)}, dir);
        ASSERT_EQ(dumped.status, 0) << dumped.err;
        std::ofstream(dir.Path("show.json"), std::ios::binary) << dumped.out;
        std::string rebuilt = dir.Path("rebuilt" + name.substr(name.find('.')));
        auto built = RunCli({"build", dir.Path("show.json"), rebuilt}, dir);
        ASSERT_EQ(built.status, 0) << built.err;
        EXPECT_EQ(built.out + built.err, "");
        EXPECT_EQ(ReadBytes(rebuilt), bytes);
    }
}

TEST_F(CliFilesTest, DumpWarnsAboutIgnoredTrailingBytes) {
    auto bytes = test::EmptyProjectBytes();
    bytes.insert(bytes.end(), {1, 2, 3});
    WriteBytes(dir.Path("tail.prj"), bytes);
    auto r = RunCli({"dump", dir.Path("tail.prj")}, dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("3 bytes after the last record are ignored"), std::string::npos) << r.err;
}

struct RefusalCase {
    const char* label;
    std::function<std::vector<std::string>(test::TempDir&)> prepare;  // files, then the arguments
    const char* named;                                                // the file the message must name
    const char* expected;                                             // part of the message
};

std::vector<std::string> Dump(test::TempDir& d, const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteBytes(d.Path(name), bytes);
    return {"dump", d.Path(name)};
}

std::vector<std::string> Build(test::TempDir& d, const std::string& json, const std::string& out) {
    std::ofstream(d.Path("in.json"), std::ios::binary) << json;
    WriteBytes(d.Path("old.prj"), test::EmptyProjectBytes());  // must survive every refused build
    return {"build", d.Path("in.json"), d.Path(out)};
}

std::vector<std::string> Image(test::TempDir& d, const std::string& firmware) {
    WriteBytes(d.Path("show.prj"), test::EmptyProjectBytes());
    return {"image", d.Path("show.prj"), "--firmware", firmware, "--out", d.Path("image.bin")};
}

// A scene as `dump` writes it, and JSON of `count` of them as the list of a program.
std::string SceneLine(size_t i) {
    std::string line = "{\"time\": " + std::to_string(i) + ", \"fade\": 0, \"channels\": [";
    for (int c = 0; c < 48; ++c) line += (c ? ", " : "") + std::to_string((i + size_t(c)) % 256);
    return line + "]}";
}

std::string SceneList(size_t count) {
    std::string out = "[\n";
    for (size_t i = 0; i < count; ++i) out += (i ? ",\n" : "") + SceneLine(i);
    return out + "\n]";
}

std::string ProjectWithSlot(int slot, const std::string& scenes) {
    std::string programs;
    for (int i = 0; i < 31; ++i) programs += std::string(i ? "," : "") + (i == slot ? scenes : "[]");
    return "{\"version\": 1, \"devices\": [], \"programs\": [" + programs + "]}";
}

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> head, size_t zeros = 0) {
    std::vector<uint8_t> out(head);
    out.resize(out.size() + zeros, 0);
    return out;
}

const RefusalCase RefusalCases[] = {
    {"cut_project",
     [](auto& d) {
         return Dump(d, "cut.prj", Bytes({1, 0, 0, 0}, 100));
     },
     "cut.prj", "too few for 31 programs"},
    {"fixture_count_bomb",
     [](auto& d) {
         return Dump(d, "bomb.prj", Bytes({1, 0, 0, 0, 255, 255, 255, 255}, 124));
     },
     "bomb.prj", "The number of fixtures (4294967295)"},
    {"name_length_bomb",
     [](auto& d) {
         return Dump(d, "name.prj", Bytes({1, 0, 0, 0, 1, 0, 0, 0, 255, 255, 255, 127}, 200));
     },
     "name.prj", "Fixture 1: the length of the name (2147483647)"},
    {"scene_count_bomb",
     [](auto& d) {
         return Dump(d, "bomb.seq", Bytes({1, 0, 0, 0, 255, 255, 255, 255}, 53));
     },
     "bomb.seq", "the number of scenes (4294967295)"},
    {"project_version_2", [](auto& d) { return Dump(d, "v2.led", Bytes({2}, 131)); }, "v2.led",
     "Version mismatch."},
    {"program_version_0", [](auto& d) { return Dump(d, "v0.seq", Bytes({}, 8)); }, "v0.seq",
     "Wrong file version"},
    {"three_bytes",
     [](auto& d) {
         return Dump(d, "tiny.seq", Bytes({1, 0, 0}));
     },
     "tiny.seq", "no version number"},
    {"unknown_extension", [](auto& d) { return Dump(d, "show.txt", test::EmptyProjectBytes()); }, "show.txt",
     "unknown kind of file"},
    {"missing_file",
     [](auto& d) {
         return std::vector<std::string>{"dump", d.Path("none.prj")};
     },
     "none.prj", "cannot read"},
    {"folder",
     [](auto& d) {
         std::filesystem::create_directory(d.Path("dir.prj"));
         return std::vector<std::string>{"dump", d.Path("dir.prj")};
     },
     "dir.prj", "cannot read"},
    {"bad_json",
     [](auto& d) { return Build(d, "{\"version\":1,\n\"devices\":[],\"programs\":[]}", "old.prj"); },
     "in.json", "programs: expected 31 elements, found 0"},
    {"not_json", [](auto& d) { return Build(d, "\x01\xFF", "old.prj"); }, "in.json",
     "line 1, column 1: syntax error"},
    {"project_json_for_program", [](auto& d) { return Build(d, "{\"version\":1,\"devices\":[]}", "p.seq"); },
     "in.json", "unknown key \"devices\""},
    {"unknown_output_kind", [](auto& d) { return Build(d, "{}", "out.bin"); }, "out.bin",
     "unknown kind of file"},
    {"missing_json",
     [](auto& d) {
         return std::vector<std::string>{"build", d.Path("none.json"), d.Path("old.prj")};
     },
     "none.json", "cannot read"},
    {"output_folder_missing",
     [](auto& d) {
         auto args = Build(d, "{\"version\":1,\"scenes\":[]}", "no/p.seq");
         return args;
     },
     "no/p.seq", "cannot write"},
    // Inputs that would block an open or fill the memory are refused at once.
    {"fifo_project",
     [](auto& d) {
         test::MakeFifo(d.Path("fifo.prj"));
         return std::vector<std::string>{"dump", d.Path("fifo.prj")};
     },
     "fifo.prj", "cannot read: not a regular file"},
    {"fifo_json",
     [](auto& d) {
         test::MakeFifo(d.Path("fifo.json"));
         return std::vector<std::string>{"build", d.Path("fifo.json"), d.Path("p.seq")};
     },
     "fifo.json", "cannot read: not a regular file"},
    {"sparse_2_gb_project",
     [](auto& d) {
         test::MakeSparseFile(d.Path("huge.prj"), off_t(2) << 30);
         return std::vector<std::string>{"dump", d.Path("huge.prj")};
     },
     "huge.prj", "The file has 2147483648 bytes; a project file has at most"},
    {"sparse_2_gb_program",
     [](auto& d) {
         test::MakeSparseFile(d.Path("huge.seq"), off_t(2) << 30);
         return std::vector<std::string>{"dump", d.Path("huge.seq")};
     },
     "huge.seq", "The file has 2147483648 bytes; a program file has at most"},
    {"image_of_fifo_project",
     [](auto& d) {
         test::MakeFifo(d.Path("fifo.prj"));
         WriteBytes(d.Path("fw.upg"), {});
         return std::vector<std::string>{"image", d.Path("fifo.prj"), "--firmware", d.Path("fw.upg"),
                                         "--out", d.Path("image.bin")};
     },
     "fifo.prj", "cannot read: not a regular file"},
    {"image_with_fifo_firmware",
     [](auto& d) {
         WriteBytes(d.Path("show.prj"), test::EmptyProjectBytes());
         test::MakeFifo(d.Path("fw.upg"));
         return std::vector<std::string>{"image", d.Path("show.prj"), "--firmware", d.Path("fw.upg"),
                                         "--out", d.Path("image.bin")};
     },
     "fw.upg", "cannot read the firmware file: not a regular file (a FIFO)"},
    {"image_with_folder_firmware",
     [](auto& d) {
         std::filesystem::create_directory(d.Path("fw.upg"));
         return Image(d, d.Path("fw.upg"));
     },
     "fw.upg", "fw.upg: cannot read the firmware file: Is a directory"},
    {"image_with_device_firmware", [](auto& d) { return Image(d, "/dev/null"); }, "/dev/null",
     "/dev/null: cannot read the firmware file: not a regular file (a character device)"},
    {"image_with_firmware_link_loop",
     [](auto& d) {
         std::filesystem::create_symlink("b.upg", d.Path("a.upg"));
         std::filesystem::create_symlink("a.upg", d.Path("b.upg"));
         return Image(d, d.Path("a.upg"));
     },
     "a.upg", "a.upg: cannot read the firmware file: Too many levels of symbolic links"},
    {"image_with_missing_firmware", [](auto& d) { return Image(d, d.Path("none.upg")); }, "none.upg",
     "none.upg: cannot read the firmware file: No such file or directory"},
    // What the editor would refuse to read back is not written.
    {"project_with_65536_scenes",
     [](auto& d) { return Build(d, ProjectWithSlot(2, SceneList(65536)), "old.prj"); }, "in.json",
     "in.json: programs[2]: program 3 has more than 65535 scenes, the most a program may have in a "
     "project or program file"},
    // Refused from its size alone, before anything is read: the memory limit would not hold it.
    {"sparse_4_gb_json",
     [](auto& d) {
         WriteBytes(d.Path("old.prj"), test::EmptyProjectBytes());
         test::MakeSparseFile(d.Path("in.json"), off_t(4) << 30);
         return std::vector<std::string>{"build", d.Path("in.json"), d.Path("old.prj")};
     },
     "in.json", "in.json: too large: 4294967296 bytes, the JSON of a project may have at most 1739563408"},
    {"sparse_64_mb_program_json",
     [](auto& d) {
         test::MakeSparseFile(d.Path("in.json"), off_t(64) << 20);
         return std::vector<std::string>{"build", d.Path("in.json"), d.Path("p.seq")};
     },
     "in.json", "in.json: too large: 67108864 bytes, the JSON of a program may have at most 55573808"},
    {"million_digit_number",
     [](auto& d) {
         return Build(d, "{\"version\": 1, \"scenes\": [{\"time\": " + std::string(1000000, '7') + "}]}",
                      "p.seq");
     },
     "in.json", "in.json: scenes[0].time: 7777777777"},
    // Names are shown with what a terminal would act on escaped: an escape sequence, a bell, a byte
    // that is not UTF-8 and a C1 control (U+009B, another way to start a terminal sequence).
    {"control_characters_in_json_name",
     [](auto& d) {
         return std::vector<std::string>{"build", d.Path("in\x1b[2J\x07\xff\xc2\x9b.json"),
                                         d.Path("old.prj")};
     },
     "in\\x1B[2J\\x07\\xFF\\xC2\\x9B.json: cannot read", "No such file or directory"},
    {"control_characters_in_output_name",
     [](auto& d) { return Build(d, "{\"version\":1,\"scenes\":[]}", "no/\x1b]0;title\x07.seq"); },
     "no/\\x1B]0;title\\x07.seq: cannot write", "No such file or directory"},
    {"control_characters_in_dumped_name",
     [](auto& d) {
         return Dump(d, "cut\r\n.seq", Bytes({1, 0, 0}));
     },
     "cut\\x0D\\x0A.seq: ", "no version number"},
    {"control_characters_in_firmware_name", [](auto& d) { return Image(d, d.Path("fw\x1b[1m.upg")); },
     "fw\\x1B[1m.upg: cannot read the firmware file", "No such file or directory"},
    {"output_link_to_fifo",
     [](auto& d) {
         auto args = Build(d, "{\"version\":1,\"scenes\":[]}", "link.seq");
         test::MakeFifo(d.Path("fifo"));
         std::filesystem::create_symlink("fifo", d.Path("link.seq"));
         return args;
     },
     "link.seq", "cannot write: not a regular file"},
};

class CliRefusalTest : public CliFilesTest, public ::testing::WithParamInterface<RefusalCase> {};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }

TEST_P(CliRefusalTest, OneLineNamingTheFileExitOneNothingWritten) {
    auto args = GetParam().prepare(dir);
    auto entries = dir.Entries();
    auto oldProject = ReadBytes(dir.Path("old.prj"));
    auto r = RunCli(args, dir, MemoryLimit);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // What the line quotes of a file or a name is bounded, and nothing in it acts on a terminal.
    EXPECT_LT(r.err.size(), 300u) << r.err;
    EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end() - 1, [](char c) { return c >= 0 && c < 0x20; }))
        << r.err;
    EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
    EXPECT_EQ(dir.Entries(), entries);
    EXPECT_EQ(ReadBytes(dir.Path("old.prj")), oldProject);
}

INSTANTIATE_TEST_SUITE_P(Cases, CliRefusalTest, ::testing::ValuesIn(RefusalCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CliFilesTest, SparseTwoGigabyteFirmwareIsRefusedWithTheWindowsMessage) {
    WriteBytes(dir.Path("show.prj"), test::EmptyProjectBytes());
    test::MakeSparseFile(dir.Path("fw.upg"), off_t(2) << 30);
    auto r = RunCli(
        {"image", dir.Path("show.prj"), "--firmware", dir.Path("fw.upg"), "--out", dir.Path("image.bin")},
        dir, MemoryLimit);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The firmware file is too large: 2147483648 bytes"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("image.bin")));
}

// Another user links show.seq in a shared sticky folder to a file of ours, as the kernel's
// protected_symlinks guards against.
TEST_F(CliFilesTest, BuildDoesNotFollowAnotherUsersLinkInASharedFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's link needs root to make";
    ::chmod(dir.Path().c_str(), 0755);
    const std::string shared = dir.Path("shared"), link = shared + "/show.seq", victim = dir.Path("mine.seq");
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    WriteBytes(victim, {1, 2, 3});
    std::ofstream(dir.Path("in.json")) << "{\"version\":1,\"scenes\":[]}";
    ASSERT_EQ(test::RunUnprivileged([&] { return ::symlink(victim.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);

    auto r = RunCli({"build", dir.Path("in.json"), link}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "zeridud-cli build: " + link +
                  ": cannot write: a symbolic link of another user in a shared folder is not followed\n");
    EXPECT_EQ(ReadBytes(victim), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// Every cut is covered in-process by the codec tests; here one cut in and at the edge of each field.
TEST_F(CliFilesTest, TruncatedProgramFilesAreRefused) {
    auto program = test::MakeProgramSample("two", 2);
    for (size_t size : {0, 2, 4, 6, 8, 12, 13, 40, 61, 65, 100, 113}) {
        WriteBytes(dir.Path("cut.seq"), {program.bytes.begin(), program.bytes.begin() + ptrdiff_t(size)});
        auto r = RunCli({"dump", dir.Path("cut.seq")}, dir, MemoryLimit);
        ASSERT_EQ(r.status, 1) << "cut at " << size;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("cut.seq"), std::string::npos);
    }
}

// The largest program a file may hold is built and read back; one scene more is refused and the
// program file already under OUT stays as it was.
TEST_F(CliFilesTest, BuildTakesTheLargestProgramAndRefusesOneSceneMore) {
    const std::string largest = "{\"version\": 1, \"scenes\": " + SceneList(65535) + "}";
    std::ofstream(dir.Path("largest.json"), std::ios::binary) << largest;
    auto built = RunCli({"build", dir.Path("largest.json"), dir.Path("largest.seq")}, dir);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(ReadBytes(dir.Path("largest.seq")).size(), MaxProgramFileSize);
    auto dumped = RunCli({"dump", dir.Path("largest.seq")}, dir);
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_EQ(dumped.err, "");

    const auto old = test::MakeProgramSample("old", 3).bytes;
    WriteBytes(dir.Path("out.seq"), old);
    std::ofstream(dir.Path("more.json"), std::ios::binary)
        << "{\"version\": 1, \"scenes\": " + SceneList(65536) + "}";
    const auto entries = dir.Entries();
    auto r = RunCli({"build", dir.Path("more.json"), dir.Path("out.seq")}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "zeridud-cli build: " + dir.Path("more.json") +
                  ": scenes: the program has more than 65535 scenes, the most a program file may have\n");
    EXPECT_EQ(ReadBytes(dir.Path("out.seq")), old);
    EXPECT_EQ(dir.Entries(), entries);
}

// A window's message that names the firmware file shows the name as the tool's own lines do.
TEST_F(CliFilesTest, NamesInTheWindowsMessagesAreEscapedToo) {
    WriteBytes(dir.Path("fw\x1b[1m.upg"), {1, 2, 3});  // shorter than a firmware file's header
    auto r = RunCli(Image(dir, dir.Path("fw\x1b[1m.upg")), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    EXPECT_NE(
        r.err.find("zeridud-cli image: The firmware file “" + dir.Path("fw\\x1B[1m.upg") + "” is incomplete"),
        std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("image.bin")));
}

// An output that is one of the command's inputs, by its own name, a hard link or a symbolic link,
// is refused before anything is written: the input stays byte for byte and nothing is left beside it.
TEST_F(CliFilesTest, AnOutputThatIsTheCommandsOwnInputIsRefused) {
    enum class Input { Project, Firmware, Json };
    enum class Name { Same, HardLink, SymbolicLink };
    struct Case {
        const char* command;
        Input input;
    };
    const Case cases[] = {{"image", Input::Project},   {"image", Input::Firmware},
                          {"blocks", Input::Project},  {"blocks", Input::Firmware},
                          {"build", Input::Json},      {"program", Input::Project},
                          {"program", Input::Firmware}};
    const Project show = testing::MakeProject(20, 5);
    const auto firmware = testing::MakeFirmwareFile(12, 7);
    const std::string json = ProjectToJson(show);
    const std::filesystem::path files = dir / "files";
    for (const Case& c : cases) {
        for (Name name : {Name::Same, Name::HardLink, Name::SymbolicLink}) {
            SCOPED_TRACE(std::string(c.command) + " " + std::to_string(int(c.input)) + " " +
                         std::to_string(int(name)));
            std::filesystem::remove_all(files);
            std::filesystem::create_directory(files);
            const std::string project = (files / "show.prj").string(), fw = (files / "fw.upg").string();
            // build takes the kind of file it writes from OUT's name, so the JSON is named as a project.
            const std::string source = (files / "dump.prj").string();
            WriteBytes(project, EncodeProject(show));
            WriteBytes(fw, firmware);
            std::ofstream(source, std::ios::binary) << json;

            const std::string& input = c.input == Input::Project    ? project
                                       : c.input == Input::Firmware ? fw
                                                                    : source;
            const auto before = ReadBytes(input);
            std::string out = input;
            if (name == Name::HardLink) {
                out = (files / "out.prj").string();
                std::filesystem::create_hard_link(input, out);
            } else if (name == Name::SymbolicLink) {
                out = (files / "out.prj").string();
                std::filesystem::create_symlink(input, out);
            }
            const auto entries = dir.Entries("files");

            std::vector<std::string> args;
            const std::string command = c.command;
            if (command == "build")
                args = {"build", source, out};
            else if (command == "program")
                args = {"program", project, "--firmware", fw, "--dmx-trace", out};
            else
                args = {command, project, "--firmware", fw, "--out", out};
            auto r = RunCli(args, dir);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "zeridud-cli " + command + ": " + out +
                                 ": cannot write: it is the command's own input " + input + "\n");
            EXPECT_TRUE(ReadBytes(input) == before) << "the input changed";
            EXPECT_EQ(dir.Entries("files"), entries);
        }
    }
}

}  // namespace
}  // namespace zeridud

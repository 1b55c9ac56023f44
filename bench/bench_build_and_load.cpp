// Prints how long `zeridud-cli build` takes for the largest shows worth timing (three programs of
// 65,000 scenes; 200,000 scenes in four programs; a program of 200,000 scenes, which it refuses),
// and how long the core part of the editor's start takes for projects of 100,000 to 400,000
// fixtures: reading the working file, the main state, the visualiser's groups and the fixture
// table's texts. Both should grow in proportion to their input.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "files/file_io.h"
#include "files/project_file.h"
#include "files/show_json.h"
#include "fixtures/club_table.h"
#include "platform/scripted_prompts.h"
#include "show/main_state.h"

// Builds made-up projects in memory, writes them to a temporary directory and times how they are
// read back. The build half runs the command-line program as a child process, so its figures
// include process start and file access as well as the conversion; one ProjectFromJson call on the
// same text inside this process shows the share of parsing. The start half runs the loading steps
// in this process, one after another on one MainState, and times each separately. File names are
// reused between measurements, so these must run one at a time.
extern char** environ;

namespace {

using zeridud::Project;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Exit status of zeridud-cli run with `args`, its error output thrown away.
int RunCli(std::vector<std::string> args) {
    // posix_spawn does not search PATH, so ZERIDUD_CLI has to be a path to the program; it also
    // serves as argv[0].
    args.insert(args.begin(), ZERIDUD_CLI);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change again before the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // If the spawn fails, status keeps -1, which WIFEXITED does not take for a normal exit, so the
    // result is -1, as it is for a child ended by a signal.
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fills the programs from the first on, one per count, and leaves the rest as constructed. There
// must be no more counts than programs.
Project ProjectOfScenes(std::initializer_list<size_t> counts) {
    Project project;
    size_t slot = 0;
    for (size_t count : counts) {
        auto& scenes = project.programs[slot++].scenes;
        scenes.resize(count);
        for (size_t k = 0; k < count; ++k) {
            // 7919 and 13100 share no factor, so times repeat only after 13,100 scenes; k = 2
            // gives 15838 % 13100 = 2738.
            scenes[k].time = static_cast<uint32_t>(k * 7919 % 13100);
            scenes[k].fade = static_cast<uint8_t>(k % 3 == 0 ? 255 : 0);
            // The cast keeps the low eight bits: k = 8, c = 2 gives 248 + 14 = 262, stored as 6.
            for (size_t c = 0; c < scenes[k].channels.size(); ++c)
                scenes[k].channels[c] = static_cast<uint8_t>(k * 31 + c * 7);
        }
    }
    return project;
}

Project ProjectOfFixtures(size_t count) {
    Project project;
    project.devices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        auto& d = project.devices[i];
        d.name = u"Reflektor " + zeridud::ToUtf16(std::to_string(i + 1));
        d.deviceType = static_cast<int32_t>(i % 3);
        d.startAddress = static_cast<uint32_t>(i % 44 + 1);
        // The end address is inclusive, hence the - 1.
        d.endAddress = d.startAddress + static_cast<uint32_t>(zeridud::DeviceChannelCount(d.deviceType)) - 1;
        // Every fifth fixture gets 0, the others a number from 1 to count; with count 100,000, i =
        // 7 gives 92. 13 shares no factor with the counts main uses, so no two fixtures get the
        // same nonzero index.
        d.vizIndex = static_cast<uint32_t>(i % 5 == 0 ? 0 : (i * 13) % count + 1);
    }
    return project;
}

void WriteText(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is written out
    // before a child process opens the file.
    std::ofstream(path, std::ios::binary) << text;
}

void TimeBuild(const std::string& dir, const char* what, const std::string& json, const char* out) {
    const std::string in = dir + "/in.json";
    WriteText(in, json);
    int status = -1;
    // Only the child's run is timed; the input was written before. The exit status is printed with
    // the time because a refusal is an expected result for one of the inputs.
    const double took = Seconds([&] { status = RunCli({"build", in, dir + "/" + out}); });
    std::printf("%-58s %8.3f s  (%.1f MB of JSON, exit %d)\n", what, took, double(json.size()) / 1e6, status);
}

void TimeStart(const std::string& dir, size_t fixtures) {
    const std::string project = dir + "/fixtures.prj", working = dir + "/config.led";
    zeridud::WriteFileAtomically(project, zeridud::EncodeProject(ProjectOfFixtures(fixtures)));
    zeridud::ScriptedPrompts prompts;
    zeridud::MainState state(prompts, working);
    zeridud::Project clubProject;
    zeridud::ClubTable table;
    std::string clubFileName;
    const double read = Seconds([&] { state.ReloadProjectFrom(project); });
    const double groups = Seconds([&] { state.viz.BuildVisualiser(800); });
    const double saved = Seconds([&] { state.MarkSaved(); });
    // Loads from the path that was given to MainState, so it has to come after the state's own
    // steps. Loading, copying the devices and filling the grid count as one figure.
    const double club = Seconds([&] {
        zeridud::LoadProject(clubProject, zeridud::ProjectSource::WorkingFile, prompts, clubFileName,
                             working);
        table.editDevices = clubProject.devices;
        table.FillGrid();
    });
    std::printf(
        "start, %6zu fixtures: read %.3f s, groups %.3f s, mark saved %.3f s, fixture table %.3f s"
        "  = %.3f s\n",
        fixtures, read, groups, saved, club, read + groups + saved + club);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/zeridud-bench-XXXXXX";
    // mkdtemp writes the final name into pattern, which is why that is an array and is copied to
    // dir only afterwards.
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern;

    const std::string three = zeridud::ProjectToJson(ProjectOfScenes({65000, 65000, 65000}));
    TimeBuild(dir, "zeridud-cli build, 3 programs of 65,000 scenes", three, "three.prj");
    std::string error;
    const double inProcess = Seconds([&] { zeridud::ProjectFromJson(three, &error); });
    std::printf("%-58s %8.3f s\n", "  of which reading the JSON (ProjectFromJson)", inProcess);
    TimeBuild(dir, "zeridud-cli build, 200,000 scenes in 4 programs",
              zeridud::ProjectToJson(ProjectOfScenes({50000, 50000, 50000, 50000})), "four.prj");
    zeridud::Program program;
    // The same total as the four-program case, but all in one program, so the two differ in scenes
    // per program and not in scene count.
    program.scenes = ProjectOfScenes({200000}).programs[0].scenes;
    TimeBuild(dir, "zeridud-cli build, a program of 200,000 scenes (refused)",
              zeridud::ProgramToJson(program), "long.seq");

    // Each size doubles the one before, so time in proportion to the input shows as roughly
    // doubled figures.
    for (size_t fixtures : {100000, 200000, 400000}) TimeStart(dir, fixtures);

    std::filesystem::remove_all(dir);
    return 0;
}

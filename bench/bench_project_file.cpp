// Prints how long the project file and its JSON form take to read and write, for a full project
// and for files whose counts claim far more than they hold.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "files/project_file.h"
#include "files/show_json.h"

namespace {

using zeridud::Project;

Project FullProject() {
    Project project;
    for (int i = 0; i < 24; ++i) {
        zeridud::Fixture d;
        d.name = u"Reflektor ściana " + zeridud::ToUtf16(std::to_string(i));
        // Two addresses per fixture, laid end to end without overlap: i = 0 takes 1 to 2, i = 23
        // takes 47 to 48.
        d.startAddress = uint32_t(1 + 2 * i);
        d.endAddress = d.startAddress + 1;
        d.vizIndex = uint32_t(i);
        project.devices.push_back(d);
    }
    for (auto& program : project.programs) {
        program.scenes.resize(zeridud::MaxScenesPerProgram);
        for (size_t k = 0; k < program.scenes.size(); ++k) {
            program.scenes[k].time = uint32_t(k);
            // The cast wraps modulo 256, so levels stay in range and vary between scenes: scene 37
            // gives 259, stored as 3.
            for (auto& c : program.scenes[k].channels) c = uint8_t(k * 7);
        }
    }
    return project;
}

// Prints the mean of all runs, including the std::function call and the destruction of each
// discarded result; `repeats` must be above zero, as it is the divisor.
void Measure(const char* what, int repeats, const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    std::printf("%-44s %10.1f us\n", what, took.count() / repeats);
}

}  // namespace

int main() {
    Project project = FullProject();
    // Encoded once, outside the timed work, so that the decoding figures below contain no
    // encoding.
    auto bytes = zeridud::EncodeProject(project);
    auto json = zeridud::ProjectToJson(project);
    std::printf("full project: %zu bytes, JSON %zu bytes\n", bytes.size(), json.size());

    // The scene counts in these labels are fixed text and don't follow MaxScenesPerProgram.
    Measure("EncodeProject (31 x 255 scenes)", 50, [&] { zeridud::EncodeProject(project); });
    Measure("DecodeProject (31 x 255 scenes)", 50, [&] { zeridud::DecodeProject(bytes); });
    Measure("ProjectToJson (31 x 255 scenes)", 10, [&] { zeridud::ProjectToJson(project); });
    Measure("ProjectFromJson (31 x 255 scenes)", 10, [&] { zeridud::ProjectFromJson(json); });

    auto bomb = bytes;
    // Four 0xFF bytes make 4294967295 in either byte order, while the file's length stays the
    // same.
    bomb[4] = bomb[5] = bomb[6] = bomb[7] = 0xFF;
    Measure("DecodeProject, fixture count 2^32-1", 1000, [&] { zeridud::DecodeProject(bomb); });
    auto cut = bytes;
    cut.resize(cut.size() - 1);
    Measure("DecodeProject, last byte missing", 50, [&] { zeridud::DecodeProject(cut); });
    return 0;
}

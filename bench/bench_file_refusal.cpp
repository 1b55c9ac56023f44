// Prints how long refusing an oversized or non-regular input takes (a sparse 2 GB file given as a
// project, a program and a firmware file; a FIFO without a writer) and how long a save of a full
// project takes through a new file and in place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "controller/firmware_file.h"
#include "files/file_io.h"
#include "files/project_file.h"

namespace {

void Measure(const char* what, int repeats, const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    std::printf("%-52s %10.1f us\n", what, took.count() / repeats);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/zeridud-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string dir = pattern, huge = dir + "/huge", fifo = dir + "/fifo", show = dir + "/show.prj";
    int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::ftruncate(fd, off_t(2) << 30) != 0) return 1;
    ::close(fd);
    if (::mkfifo(fifo.c_str(), 0644) != 0) return 1;

    zeridud::FileReadError error;
    Measure("sparse 2 GB as a project (refused)", 100,
            [&] { zeridud::ReadFileBytes(huge, zeridud::MaxProjectFileSize, &error); });
    Measure("sparse 2 GB as a program (refused)", 100,
            [&] { zeridud::ReadFileBytes(huge, zeridud::MaxProgramFileSize, &error); });
    Measure("sparse 2 GB as firmware (first 204,800 bytes read)", 100,
            [&] { zeridud::ReadFirmwareFile(huge); });
    Measure("FIFO without a writer (refused)", 100,
            [&] { zeridud::ReadFileBytes(fifo, zeridud::NoSizeLimit); });

    zeridud::Project project;
    for (auto& program : project.programs) program.scenes.resize(zeridud::MaxScenesPerProgram);
    const auto bytes = zeridud::EncodeProject(project);
    std::printf("full project: %zu bytes\n", bytes.size());
    Measure("save through a new file (fsync, rename)", 20,
            [&] { zeridud::WriteFileAtomically(show, bytes); });
    std::filesystem::create_hard_link(show, dir + "/link.prj");
    Measure("save in place (hard-linked file, fsync)", 20,
            [&] { zeridud::WriteFileAtomically(show, bytes); });

    std::filesystem::remove_all(dir);
    return 0;
}

// An idle editor's output on an emulated FT232R: nothing changes, the live frame should go out 40
// times a second all the same. Prints frames a second, the spacing of the breaks (p50, p99, max) and
// the frames left out: gaps between breaks longer than one period plus the longest held write, plus
// half a period for the scheduler's jitter.
//
//   bench_idle_line [SECONDS] [--hold-ms MS] [--busy] [--as-user] [--all] [--spread]
//
// SECONDS (default 60) of preview. --hold-ms holds one frame's write that long in the emulated
// chip, 2 s in. --busy keeps both cores busy with two ordinary processes meanwhile. --as-user runs
// the measurement as uid 65534 (a copy of this program where that user can reach it), so the output
// gets no real-time priority. --all runs the four of them one after another: quiet, one write held
// 12 ms, busy, and as an ordinary user. --spread lets the emulated chip's threads run on any CPU.
// With BENCH_DEBUG set in the environment it also prints the USB requests around each gap.
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "dmx/dmx_output.h"
#include "model/edit_state.h"
#include "platform/scripted_prompts.h"
#include "usb_emulation/emulated_ft232r.h"

using namespace zeridud;

namespace {

constexpr double PeriodMs = 25.0;

struct Options {
    double seconds = 60;
    double holdMs = 0;
    bool busy = false;
    bool asUser = false;
    bool all = false;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// On a real converter the writer's USB requests are served by the kernel in the writer's own context.
// Here the emulated chip serves them from another thread of this process, and on a virtual machine a
// wake-up of that thread on another, idle CPU can take tens of milliseconds, which a real converter
// never costs. So the process stays on one CPU unless --spread says otherwise.
void KeepToOneCpu() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
}

// Two ordinary processes that keep a core each busy until killed.
std::vector<pid_t> StartBusyProcesses() {
    std::vector<pid_t> pids;
    for (int i = 0; i < 2; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            cpu_set_t all;
            CPU_ZERO(&all);
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) CPU_SET(cpu, &all);
            sched_setaffinity(0, sizeof all, &all);
            volatile uint64_t spin = 0;
            for (;;) spin = spin + 1;
        }
        if (pid > 0) pids.push_back(pid);
    }
    return pids;
}

int Measure(const Options& o, const char* label) {
    test::EmulatedFt232r chip;
    EditState edit;
    ScriptedPrompts prompts;
    std::vector<pid_t> busy;
    if (o.busy) busy = StartBusyProcesses();
    double measuredFrom = 0;
    double measuredTo = 0;
    std::string priority;
    {
        DmxOutput output(MakeConverterDevice(""), edit, prompts);
        output.StartTimer();
        output.BeginPreview();
        if (!output.OpenAndConfigure()) {
            std::printf("%s: the emulated converter did not open\n", label);
            for (pid_t pid : busy) kill(pid, SIGKILL);
            return 1;
        }
        const auto origin = std::chrono::steady_clock::now();
        // The first second is the start; the figures count from there.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        measuredFrom = chip.Events().empty() ? 0 : chip.Events().back().seconds;
        if (o.holdMs > 0) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            chip.HoldWrite([](const std::vector<uint8_t>& bytes) { return bytes.size() == 49; },
                           o.holdMs / 1000);
        }
        std::this_thread::sleep_until(origin + std::chrono::duration<double>(o.seconds + 1));
        measuredTo = chip.Events().back().seconds;
        priority = output.Status().realTimeMissing ? "no real-time priority" : "real-time priority";
        output.Close();
    }
    for (pid_t pid : busy) kill(pid, SIGKILL);
    for (pid_t pid : busy) waitpid(pid, nullptr, 0);

    std::vector<double> breaks;
    for (const auto& e : chip.Events())
        if (e.kind == test::UsbEvent::Bulk && e.bytes.size() == 1 && !e.failed && e.seconds >= measuredFrom &&
            e.seconds <= measuredTo)
            breaks.push_back(e.seconds);
    std::vector<double> gaps;
    for (size_t i = 1; i < breaks.size(); ++i) gaps.push_back(1000 * (breaks[i] - breaks[i - 1]));
    if (std::getenv("BENCH_DEBUG") != nullptr) {
        const auto events = chip.Events();
        for (size_t i = 1; i < breaks.size(); ++i) {
            if (breaks[i] - breaks[i - 1] < 0.037) continue;
            std::printf("gap %.2f ms at %.3f s\n", 1000 * (breaks[i] - breaks[i - 1]), breaks[i - 1]);
            for (const auto& e : events)
                if (e.seconds >= breaks[i - 1] - 0.03 && e.seconds <= breaks[i] + 0.001)
                    std::printf("   %.4f %s %zu req %u val %u failed %d lineStart %.4f lineEnd %.4f\n",
                                e.seconds, e.kind == test::UsbEvent::Bulk ? "bulk" : "ctrl", e.bytes.size(),
                                e.request, e.value, e.failed, e.lineStart, e.lineEnd);
        }
    }
    const double limit = PeriodMs + o.holdMs + PeriodMs / 2;
    const auto leftOut = std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g > limit; });
    const double span = breaks.size() > 1 ? breaks.back() - breaks.front() : 0;
    std::printf(
        "%-28s %5.1f s  frames/s %6.2f  spacing p50 %5.2f ms  p99 %5.2f ms  max %6.2f ms  left out %3ld  "
        "(gaps > %.1f ms; %s)\n",
        label, span, span > 0 ? static_cast<double>(gaps.size()) / span : 0, Percentile(gaps, 0.5),
        Percentile(gaps, 0.99), gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end()),
        static_cast<long>(leftOut), limit, priority.c_str());
    std::fflush(stdout);
    return 0;
}

// This program again as uid 65534, from a copy that user can run; its line comes to our stdout.
int MeasureAsUser(const Options& o, const char* self, bool spread) {
    char folder[] = "/tmp/bench-idle-line-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string copy = std::string(folder) + "/bench_idle_line";
    std::filesystem::copy_file(self, copy);
    chmod(folder, 01777);  // the emulator makes its testbed there
    chmod(copy.c_str(), 0755);
    const std::string command = "cd " + std::string(folder) + " && HOME=" + folder + " TMPDIR=" + folder +
                                " setpriv --reuid=65534 --regid=65534 --clear-groups --inh-caps=-all " +
                                copy + " " + std::to_string(o.seconds) + " --as-user-child" +
                                (spread ? " --spread" : "");
    const int status = std::system(command.c_str());
    std::filesystem::remove_all(folder);
    return status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    test::EnterMockEnvironment(argc, argv);
    Options o;
    bool child = false;
    bool spread = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--hold-ms" && i + 1 < argc) {
            o.holdMs = std::atof(argv[++i]);
        } else if (a == "--busy") {
            o.busy = true;
        } else if (a == "--as-user") {
            o.asUser = true;
        } else if (a == "--as-user-child") {
            child = true;
        } else if (a == "--spread") {
            spread = true;
        } else if (a == "--all") {
            o.all = true;
        } else {
            o.seconds = std::atof(a.c_str());
        }
    }
    if (!spread) KeepToOneCpu();
    if (child) {
        o.asUser = true;
        return Measure(o, "ordinary user");
    }
    if (o.all) {
        Options quiet{o.seconds};
        Options held{o.seconds, 12};
        Options busy{o.seconds};
        busy.busy = true;
        int failed = Measure(quiet, "quiet");
        failed |= Measure(held, "one write held 12 ms");
        failed |= Measure(busy, "both cores busy");
        failed |= MeasureAsUser(o, argv[0], spread);
        return failed;
    }
    if (o.asUser) return MeasureAsUser(o, argv[0], spread);
    char label[64];
    std::snprintf(label, sizeof label, "%s%s", o.busy ? "both cores busy" : "quiet",
                  o.holdMs > 0 ? ", one write held" : "");
    return Measure(o, label);
}

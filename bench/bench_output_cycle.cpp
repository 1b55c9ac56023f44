// Runs the line writer on its own thread against the recording converter and prints how well the
// breaks keep their schedule, what the trace shows on the line and the CPU time used; beside it the
// kernel's own limit, a bare absolute-time sleep loop on a thread scheduled the same way. Then, side
// by side, the same as an ordinary user through RealtimeKit, and what an idle editor costs.
//
//   bench_output_cycle [SECONDS] [--transfer] [--trace FILE] [--editor PATH | --no-editor]
//
// SECONDS (default 10) of preview. --transfer additionally programs a 248-block transfer after the
// first second and reports its length and block spacing. Without --trace the trace goes to a
// temporary file that is removed afterwards.
//
// Run as root for SCHED_FIFO. The ordinary-user half runs when DBUS_SYSTEM_BUS_ADDRESS names a bus
// with RealtimeKit on it, e.g. under tests/platform/with_private_rtkit.sh; it runs this program
// again as nobody (with no rtprio limit), so only RealtimeKit can grant it real-time scheduling.
// Without --transfer the SECONDS are taken in four rounds, the two users in turn, so that a machine
// that is busy for a while weighs on both alike; the first round prints its details.
// The idle editor (default: the one built beside this; --editor for another build) is started
// offscreen with a project and the recording converter, and its threads' context switches (the
// wake-ups) and CPU time are counted over SECONDS.

#include <dirent.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dmx/converter_device.h"
#include "dmx/line_writer.h"
#include "dmx/programming_source.h"
#include "dmx/trace_chip.h"
#include "model/edit_state.h"
#include "platform/realtime_kit.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace zeridud;

// 248 blocks of made-up data, then the closing frame.
class SyntheticTransfer : public ProgrammingSource {
public:
    void Begin(uint64_t) override {}
    const uint8_t* NextBlock(bool& closing) override {
        closing = built_ >= 248;
        if (closing) {
            payload_.fill(0);
        } else {
            for (size_t i = 0; i < payload_.size(); ++i) payload_[i] = static_cast<uint8_t>(built_ + i);
            ++built_;
        }
        return payload_.data();
    }

private:
    std::array<uint8_t, 512> payload_{};
    int built_ = 0;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

void PrintStats(const char* what, const std::vector<double>& v) {
    std::printf("  %-36s median %8.1f  p99 %8.1f  max %8.1f  (n=%zu)\n", what, Percentile(v, 50),
                Percentile(v, 99), v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()), v.size());
}

// A write line of the trace: time and byte count, start code.
struct TraceWrite {
    double micros;
    size_t count;
    int startCode;
};

std::vector<TraceWrite> ReadWrites(const std::string& path) {
    std::vector<TraceWrite> writes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        double t;
        std::string name;
        size_t n;
        std::string hex;
        if (!(f >> t >> name) || name != "write" || !(f >> n >> hex) || hex.size() < 2) continue;
        writes.push_back({t, n, static_cast<int>(std::strtol(hex.substr(0, 2).c_str(), nullptr, 16))});
    }
    return writes;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto secs = [](const timeval& tv) {
        return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
    };
    return secs(usage.ru_utime) + secs(usage.ru_stime);
}

std::string FirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Time the calling thread has spent on a CPU, from the scheduler's own account.
uint64_t ThreadCpuNs() {
    return std::strtoull(FirstLine("/proc/thread-self/schedstat").c_str(), nullptr, 10);
}

// What the kernel alone achieves: an absolute-time sleep loop at the preview's packet rate on a
// thread scheduled as the output thread is (timer slack 1 ns, SCHED_FIFO or through RealtimeKit).
struct KernelLimit {
    std::vector<double> lateness;  // µs after each deadline
    int policy = SCHED_OTHER;
    double cpuPerWake = 0;  // µs: what a wake-up alone costs on this machine
};

KernelLimit MeasureKernelLimit(double seconds) {
    KernelLimit result;
    std::thread([&] {
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        sched_param param{};
        param.sched_priority = 10;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) != 0)
            MakeThreadRealtimeThroughRtkit(10);
        result.policy = sched_getscheduler(0);
        constexpr int64_t PeriodNs = 25000000;
        const uint64_t cpuStart = ThreadCpuNs();
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        const auto count = static_cast<size_t>(seconds * 1e9 / PeriodNs);
        for (size_t i = 0; i < count; ++i) {
            int64_t ns = at.tv_nsec + PeriodNs;
            at.tv_sec += static_cast<time_t>(ns / 1000000000);
            at.tv_nsec = static_cast<long>(ns % 1000000000);
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            result.lateness.push_back(static_cast<double>(now.tv_sec - at.tv_sec) * 1e6 +
                                      static_cast<double>(now.tv_nsec - at.tv_nsec) / 1e3);
        }
        // Time on a CPU to the nanosecond, as the idle editor's threads are measured; rusage is counted in
        // scheduler ticks.
        const double cpu = static_cast<double>(ThreadCpuNs() - cpuStart) / 1e3;
        if (count > 0) result.cpuPerWake = cpu / static_cast<double>(count);
    }).join();
    return result;
}

const char* PolicyName(int policy) {
    switch (policy & ~SCHED_RESET_ON_FORK) {
        case SCHED_FIFO:
            return "SCHED_FIFO";
        case SCHED_RR:
            return "SCHED_RR";
        default:
            return "ordinary";
    }
}

constexpr int Rounds = 4;

// One thread of a process, as /proc tells it.
struct ThreadSample {
    std::string name;
    uint64_t switches = 0;  // voluntary and involuntary context switches: each a wake-up
    uint64_t cpuNs = 0;     // time on a CPU (schedstat)
};

std::map<int, ThreadSample> SampleThreads(pid_t pid) {
    std::map<int, ThreadSample> threads;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* tasks = opendir(dir.c_str());
    if (tasks == nullptr) return threads;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = dir + "/" + entry->d_name;
        ThreadSample t;
        t.name = FirstLine(task + "/comm");
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:") ||
                line.starts_with("nonvoluntary_ctxt_switches:"))
                t.switches += std::strtoull(line.substr(line.find(':') + 1).c_str(), nullptr, 10);
        }
        t.cpuNs = std::strtoull(FirstLine(task + "/schedstat").c_str(), nullptr, 10);
        threads[std::atoi(entry->d_name)] = t;
    }
    closedir(tasks);
    return threads;
}

// User and system time of the whole process, in clock ticks, from /proc/PID/stat.
double ProcessCpuSeconds(pid_t pid) {
    const std::string stat = FirstLine("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The editor left open with a project and nothing playing, output to the recording converter.
constexpr int StartUpSeconds = 3;

void MeasureIdleEditor(const std::string& editor, const std::string& project, double seconds) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("bench_idle_editor." + std::to_string(getpid()));
    fs::create_directories(home);
    fs::copy_file(project, home / "show.prj", fs::copy_options::overwrite_existing);
    const std::string trace = (home / "idle.trace").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(home.c_str()) != 0) _exit(127);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(editor.c_str(), editor.c_str(), "--dmx-trace", trace.c_str(), "show.prj",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(StartUpSeconds));  // started, project loaded
    const auto before = SampleThreads(pid);
    const double cpuBefore = ProcessCpuSeconds(pid);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const auto after = SampleThreads(pid);
    const double cpuAfter = ProcessCpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // The line while idle: frames the converter kept on it by itself, nothing handed again. The trace's
    // clock starts at the converter's open, about when the editor did; the start-up is left out.
    std::vector<double> spacing;
    double lastFrame = -1;
    for (const TraceWrite& w : ReadWrites(trace)) {
        if (w.count != 49 || w.micros < StartUpSeconds * 1e6) continue;
        if (lastFrame >= 0) spacing.push_back(std::abs(w.micros - lastFrame - 25000));
        lastFrame = w.micros;
    }
    fs::remove_all(home);

    std::printf("idle editor %s, %.1f s (project loaded, nothing playing, recording converter):\n",
                editor.c_str(), wall);
    std::printf("  %-18s %7s %12s %8s\n", "thread", "tid", "wake-ups/s", "CPU %");
    double wakeups = 0, cpuAll = 0;
    for (const auto& [tid, a] : after) {
        auto b = before.find(tid);
        if (b == before.end()) continue;
        const double perSecond = static_cast<double>(a.switches - b->second.switches) / wall;
        const double cpu = static_cast<double>(a.cpuNs - b->second.cpuNs) / 1e9 / wall * 100;
        wakeups += perSecond;
        cpuAll += cpu;
        if (perSecond >= 0.05 || cpu >= 0.005)
            std::printf("  %-18s %7d %12.1f %8.3f\n", a.name.c_str(), tid, perSecond, cpu);
    }
    std::printf("  %-18s %7s %12.1f %8.3f   (time on a CPU from schedstat, to the nanosecond)\n",
                "all threads", "", wakeups, cpuAll);
    std::printf("  %-18s %7s %12s %8.3f   (user and system time from /proc/PID/stat, in clock ticks)\n",
                "process", "", "", (cpuAfter - cpuBefore) / wall * 100);
    PrintStats("|frame spacing - 25000| on the line (µs)", spacing);

    // What waking 80 times a second costs at the least: a bare absolute-time sleep loop.
    double bareCpu = 0;
    std::thread bare([&] {
        const uint64_t before = ThreadCpuNs();
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            next.tv_nsec += 12500000;
            if (next.tv_nsec >= 1000000000) {
                next.tv_nsec -= 1000000000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
        bareCpu = static_cast<double>(ThreadCpuNs() - before) / 1e9 / seconds * 100;
    });
    bare.join();
    std::printf("  %-18s %7s %12.1f %8.3f   (a bare loop waking 80 times a second; the editor: %.2f x)\n",
                "bare loop", "", 80.0, bareCpu, bareCpu > 0 ? cpuAll / bareCpu : 0.0);
}

// Lateness samples (µs) of one user's rounds, for the side-by-side summary.
struct Lateness {
    std::vector<double> kernel, cycle;
    std::string kernelPolicy, cyclePolicy;
};

// `report`: print the details of this round, not only collect its samples.
int RunCycle(double seconds, bool transfer, std::string tracePath, Lateness& figures, bool report) {
    bool keepTrace = !tracePath.empty();
    if (!keepTrace) tracePath = "/tmp/bench_output_cycle." + std::to_string(getpid()) + ".trace";
    std::remove(tracePath.c_str());

    EditState edit;
    SyntheticTransfer port;
    double cpuBefore = 0;
    Clock::time_point startWall, endWall, startCall, previewAgain;
    uint64_t late = 0;
    bool realTime = false;
    {
        ConverterDevice device(std::make_unique<TraceChip>(tracePath));
        LineWriter writer(device, edit);
        if (device.Open() != DmxOk) {
            std::fprintf(stderr, "cannot write %s\n", tracePath.c_str());
            return 1;
        }
        writer.SetDeviceOpen(true);
        writer.StartThread();
        cpuBefore = CpuSeconds();
        startWall = Clock::now();

        auto until =
            startWall + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        if (transfer) {
            std::this_thread::sleep_until(startWall + std::chrono::seconds(1));
            startCall = Clock::now();
            writer.StartProgramming(port);
            while (writer.Snapshot().mode == OutputMode::Programming)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            previewAgain = Clock::now();
            until = std::max(until, Clock::now() + std::chrono::seconds(1));
        }
        for (int channel = 0; Clock::now() < until; ++channel) {
            // Someone moving a fader.
            {
                auto lock = edit.Lock();
                lock.WorkingScene().channels[static_cast<size_t>(channel % ChannelCount)] =
                    static_cast<uint8_t>(channel);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        endWall = Clock::now();
        writer.DetachDevice();
        device.Close();
        writer.StopThread();
        late = writer.LateBreaks();
        realTime = writer.RealTime();
    }
    double cpu = CpuSeconds() - cpuBefore;
    double wall = std::chrono::duration<double>(endWall - startWall).count();

    // The breaks on the line: how far each preview break is from one period after the last.
    std::vector<TraceWrite> writes = ReadWrites(tracePath);
    std::vector<double> lateness;
    for (size_t i = 2; i + 1 < writes.size(); ++i) {
        const bool previewAfterPreview = writes[i].count == 1 && writes[i + 1].count == 49 &&
                                         writes[i - 1].count == 49 && writes[i - 2].count == 1;
        if (previewAfterPreview)
            lateness.push_back(std::abs(writes[i].micros - writes[i - 2].micros - 25000));
    }
    const int policy = realTime ? SCHED_FIFO : SCHED_OTHER;

    figures.cycle.insert(figures.cycle.end(), lateness.begin(), lateness.end());
    figures.cyclePolicy = realTime ? PolicyName(policy) : "ordinary";
    if (!report) {
        if (!keepTrace) std::remove(tracePath.c_str());
        return 0;
    }
    std::printf("line writer, %.1f s on the recording converter, %s scheduling\n", wall,
                realTime ? PolicyName(policy) : "ordinary");
    std::printf("breaks begun more than half a tick late: %llu\n", static_cast<unsigned long long>(late));
    PrintStats("|preview break spacing - 25000| (µs)", lateness);

    std::vector<double> previewTimes, blockTimes;
    for (const TraceWrite& w : writes) {
        if (w.count == 49) previewTimes.push_back(w.micros);
        if (w.count == 513 && w.startCode == 0) blockTimes.push_back(w.micros);
    }
    std::printf("on the line (trace):\n");
    if (previewTimes.size() > 1) {
        // Gaps across a transfer are left out of both figures.
        std::vector<double> spacing;
        double previewSpan = 0;
        for (size_t i = 1; i < previewTimes.size(); ++i) {
            double gap = previewTimes[i] - previewTimes[i - 1];
            if (gap >= 40000 * 5) continue;
            previewSpan += gap;
            spacing.push_back(std::abs(gap - 25000));
        }
        std::printf("  preview frames %zu, %.3f frames/s\n", previewTimes.size(),
                    static_cast<double>(spacing.size()) / (previewSpan / 1e6));
        PrintStats("|preview spacing - 25000|", spacing);
    }
    if (transfer) {
        std::printf(
            "  transfer: Start to preview again %.4f s (2339 ticks = 11.695 s from the first break)\n",
            std::chrono::duration<double>(previewAgain - startCall).count());
        std::vector<double> spacing;
        for (size_t i = 1; i < blockTimes.size(); ++i)
            spacing.push_back(std::abs(blockTimes[i] - blockTimes[i - 1] - 45000));
        std::printf("  block frames %zu (248 blocks and the closing frame expected)\n", blockTimes.size());
        PrintStats("|block spacing - 45000|", spacing);
    }
    std::printf("CPU: %.3f s in %.1f s (%.2f %% of one core)\n", cpu, wall, 100 * cpu / wall);
    if (!keepTrace) std::remove(tracePath.c_str());
    return 0;
}

void RunKernelLimit(double seconds, Lateness& figures, bool report) {
    const KernelLimit k = MeasureKernelLimit(seconds);
    figures.kernel.insert(figures.kernel.end(), k.lateness.begin(), k.lateness.end());
    figures.kernelPolicy = PolicyName(k.policy);
    if (!report) return;
    std::printf("kernel limit: absolute-time sleep loop, 25 ms, %.1f s, %s scheduling\n", seconds,
                PolicyName(k.policy));
    PrintStats("wake-up after deadline (µs)", k.lateness);
    std::printf("  CPU per wake-up, the loop doing nothing else: %.1f µs\n", k.cpuPerWake);
}

void PrintSamples(const char* what, const std::string& policy, const std::vector<double>& v) {
    std::printf("samples %s %s", what, policy.c_str());
    for (double x : v) std::printf(" %.1f", x);
    std::printf("\n");
}

// One round of the ordinary-user half: this program again as nobody, without an rtprio limit; its
// samples come back on lines of their own.
bool RunAsOrdinaryUser(double seconds, bool report, Lateness& figures) {
    const std::string command =
        "prlimit --rtprio=0:0 setpriv --reuid=nobody --regid=nogroup --clear-groups " +
        std::filesystem::read_symlink("/proc/self/exe").string() + " " + std::to_string(seconds) +
        " --ordinary-user" + (report ? " --report" : "");
    std::fflush(stdout);
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    char* line = nullptr;
    size_t capacity = 0;
    int got = 0;
    while (getline(&line, &capacity, child) > 0) {
        std::istringstream fields(line);
        std::string word, what, policy;
        if (!(fields >> word) || word != "samples" || !(fields >> what >> policy)) {
            std::fputs(line, stdout);
            continue;
        }
        std::vector<double>& into = what == "kernel" ? figures.kernel : figures.cycle;
        (what == "kernel" ? figures.kernelPolicy : figures.cyclePolicy) = policy;
        for (double x = 0; fields >> x;) into.push_back(x);
        ++got;
    }
    std::free(line);
    return pclose(child) == 0 && got == 2;
}

void PrintSideBySide(const Lateness& root, const Lateness* user) {
    std::printf("\nlateness, µs, rounds interleaved   p50      p99      max   scheduling\n");
    auto row = [](const char* what, const std::vector<double>& v, const std::string& policy) {
        std::printf("  %-34s %8.1f %8.1f %8.1f   %s (n=%zu)\n", what, Percentile(v, 50), Percentile(v, 99),
                    v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()), policy.c_str(), v.size());
    };
    row("root: kernel limit", root.kernel, root.kernelPolicy);
    row("root: line writer", root.cycle, root.cyclePolicy);
    if (user == nullptr) {
        std::printf("  (no ordinary-user run: needs root and DBUS_SYSTEM_BUS_ADDRESS naming a system bus)\n");
        return;
    }
    auto how = [](const std::string& policy) {
        return policy == "ordinary" ? policy + " (RealtimeKit refused or absent)"
                                    : policy + " through RealtimeKit";
    };
    row("ordinary user: kernel limit", user->kernel, how(user->kernelPolicy));
    row("ordinary user: line writer", user->cycle, how(user->cyclePolicy));
    const double rootKernel = Percentile(root.kernel, 99);
    if (rootKernel > 0)
        std::printf("  ordinary user's line writer p99 / root's SCHED_FIFO kernel limit p99: %.2f x\n",
                    Percentile(user->cycle, 99) / rootKernel);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    bool transfer = false;
    bool ordinaryUser = false;
    bool report = false;  // the ordinary-user half: print details too
    std::string tracePath;
#ifdef ZERIDUD_EDITOR
    std::string editor = ZERIDUD_EDITOR;
#else
    std::string editor;
#endif
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--transfer") {
            transfer = true;
        } else if (a == "--trace" && i + 1 < argc) {
            tracePath = argv[++i];
        } else if (a == "--editor" && i + 1 < argc) {
            editor = argv[++i];
        } else if (a == "--no-editor") {
            editor.clear();
        } else if (a == "--ordinary-user") {
            ordinaryUser = true;
        } else if (a == "--report") {
            report = true;
        } else if (std::atof(a.c_str()) > 0) {
            seconds = std::atof(a.c_str());
        } else {
            std::fprintf(stderr,
                         "usage: %s [SECONDS] [--transfer] [--trace FILE] [--editor PATH | --no-editor]\n",
                         argv[0]);
            return 2;
        }
    }
    if (ordinaryUser) {
        if (report) std::printf("== as an ordinary user (nobody), asking RealtimeKit\n");
        Lateness figures;
        RunKernelLimit(seconds, figures, report);
        if (RunCycle(seconds, false, tracePath, figures, report) != 0) return 1;
        PrintSamples("kernel", figures.kernelPolicy, figures.kernel);
        PrintSamples("cycle", figures.cyclePolicy, figures.cycle);
        return 0;
    }
    // Rounds of each, one after the other, so that a machine busy for a while weighs on both users
    // alike. The first round of each prints its details.
    const bool withUser = geteuid() == 0 && std::getenv("DBUS_SYSTEM_BUS_ADDRESS") != nullptr;
    const int rounds = transfer ? 1 : Rounds;
    Lateness root, user;
    bool userOk = withUser;
    for (int round = 0; round < rounds; ++round) {
        const bool first = round == 0;
        if (first) std::printf("== as this user (%d rounds of %.1f s)\n", rounds, seconds / rounds);
        RunKernelLimit(seconds / rounds, root, first);
        if (RunCycle(seconds / rounds, transfer, tracePath, root, first) != 0) return 1;
        if (userOk) {
            if (first) std::printf("\n");
            userOk = RunAsOrdinaryUser(seconds / rounds, first, user);
            if (!userOk) std::printf("the ordinary-user run failed\n");
        }
    }
    PrintSideBySide(root, userOk ? &user : nullptr);
#ifdef ZERIDUD_IDLE_PROJECT
    if (!editor.empty()) {
        std::printf("\n");
        MeasureIdleEditor(editor, ZERIDUD_IDLE_PROJECT, seconds);
    }
#endif
    return 0;
}

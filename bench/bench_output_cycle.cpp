// Runs the output cycle on the real 5 ms timer against the recording converter and prints how well the
// ticks keep their schedule, what the trace shows on the line and the CPU time used.
//
//   bench_output_cycle [SECONDS] [--transfer] [--trace FILE]
//
// SECONDS (default 10) of preview. --transfer additionally programs a 248-block transfer after the
// first second and reports its length and block spacing. Without --trace the trace goes to a
// temporary file that is removed afterwards.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dmx/converter_device.h"
#include "dmx/output_cycle.h"
#include "dmx/programming_source.h"
#include "dmx/trace_chip.h"
#include "model/edit_state.h"
#include "platform/periodic_timer.h"
#include "platform/scripted_prompts.h"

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

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    bool transfer = false;
    std::string tracePath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--transfer") {
            transfer = true;
        } else if (a == "--trace" && i + 1 < argc) {
            tracePath = argv[++i];
        } else if (std::atof(a.c_str()) > 0) {
            seconds = std::atof(a.c_str());
        } else {
            std::fprintf(stderr, "usage: %s [SECONDS] [--transfer] [--trace FILE]\n", argv[0]);
            return 2;
        }
    }
    bool keepTrace = !tracePath.empty();
    if (!keepTrace) tracePath = "/tmp/bench_output_cycle." + std::to_string(getpid()) + ".trace";
    std::remove(tracePath.c_str());

    EditState edit;
    ScriptedPrompts prompts;
    SyntheticTransfer port;
    double cpuBefore = 0;
    Clock::time_point startWall, endWall, startCall;
    std::vector<Clock::time_point> wakes, deadlines;
    std::atomic<size_t> recorded{0};
    std::atomic<int64_t> startTick{-1}, previewAgainTick{-1};
    uint64_t missed = 0;
    bool realTime = false;
    {
        ConverterDevice device(std::make_unique<TraceChip>(tracePath));
        OutputCycle cycle(device, edit);
        PeriodicTimer timer;

        size_t capacity = static_cast<size_t>((seconds + 30) * 1000 / 5);
        wakes.resize(capacity);
        deadlines.resize(capacity);
        timer.OnTick = [&] {
            Clock::time_point now = Clock::now();
            size_t i = recorded.load(std::memory_order_relaxed);
            if (i < capacity) {
                wakes[i] = now;
                deadlines[i] = timer.Deadline();
                recorded.store(i + 1, std::memory_order_release);
            }
            cycle.OnOutputTick();
            if (startTick.load() >= 0 && previewAgainTick.load() < 0 &&
                cycle.Snapshot().mode == OutputMode::Preview)
                previewAgainTick.store(static_cast<int64_t>(i));
        };
        timer.SetInterval(5);
        timer.SetEnabled(true);
        cycle.BeginPreview();
        if (device.Open() != DmxOk) {
            std::fprintf(stderr, "cannot write %s\n", tracePath.c_str());
            return 1;
        }
        cycle.SetDeviceOpen(true);
        cpuBefore = CpuSeconds();
        startWall = Clock::now();

        auto until =
            startWall + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        if (transfer) {
            std::this_thread::sleep_until(startWall + std::chrono::seconds(1));
            startTick.store(static_cast<int64_t>(recorded.load(std::memory_order_acquire)));
            startCall = Clock::now();
            cycle.StartProgramming(port);
            while (previewAgainTick.load() < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            until = std::max(until, Clock::now() + std::chrono::seconds(1));
        }
        for (int channel = 0; Clock::now() < until; ++channel) {
            // Someone moving a fader.
            {
                auto lock = edit.Lock();
                edit.workingScene.channels[static_cast<size_t>(channel % ChannelCount)] =
                    static_cast<uint8_t>(channel);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        endWall = Clock::now();
        cycle.DetachDevice();
        device.Close();
        timer.SetEnabled(false);
        missed = timer.MissedTicks();
        realTime = timer.RealTime();
    }
    double cpu = CpuSeconds() - cpuBefore;
    double wall = std::chrono::duration<double>(endWall - startWall).count();

    size_t n = recorded.load();
    std::vector<double> periods, lateness;
    for (size_t i = 0; i < n; ++i) {
        lateness.push_back(std::chrono::duration<double, std::micro>(wakes[i] - deadlines[i]).count());
        if (i > 0)
            periods.push_back(std::chrono::duration<double, std::micro>(wakes[i] - wakes[i - 1]).count());
    }
    std::vector<double> periodError;
    for (double p : periods) periodError.push_back(std::abs(p - 5000));

    std::printf("output cycle, %.1f s on the recording converter, %s scheduling\n", wall,
                realTime ? "real-time (SCHED_FIFO)" : "ordinary");
    std::printf("ticks %zu, missed %llu\n", n, static_cast<unsigned long long>(missed));
    std::printf("tick timing (µs):\n");
    PrintStats("period", periods);
    PrintStats("|period - 5000|", periodError);
    PrintStats("wake-up after deadline", lateness);

    std::vector<TraceWrite> writes = ReadWrites(tracePath);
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
        int64_t first = startTick.load(), last = previewAgainTick.load();
        if (first >= 0 && last > first && static_cast<size_t>(last) < n) {
            auto at = [&](int64_t i) { return wakes[static_cast<size_t>(i)]; };
            double secs = std::chrono::duration<double>(at(last) - startCall).count();
            double ticks = static_cast<double>(last - first + 1);
            std::printf(
                "  transfer: %.0f ticks, Start to preview again %.4f s (%.0f x 5 ms = %.3f s, %+.3f %%)\n",
                ticks, secs, ticks, 0.005 * ticks, (secs / (0.005 * ticks) - 1) * 100);
        }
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

// Latency from a channel change in the working scene to its arrival at another client of the OLA
// universe, through the real output tick, the sender thread and a private olad on 127.0.0.1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "dmx/dmx_output.h"
#include "dmx/ola_device.h"
#include "ola/ola_receiver.h"
#include "ola/olad_process.h"
#include "platform/scripted_prompts.h"

int main() {
    using namespace zeridud;
    using Clock = std::chrono::steady_clock;
    constexpr unsigned Universe = 1;
    constexpr int Changes = 400;
    test::OladProcess olad;
    test::OlaReceiver receiver(olad.Port(), Universe);
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(std::make_unique<OlaDevice>(Universe, olad.Port()), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    if (!output.OpenAndConfigure()) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::vector<double> ms;
    for (int i = 1; i <= Changes; ++i) {
        const uint8_t value = static_cast<uint8_t>(i % 250 + 1);
        const size_t channel = static_cast<size_t>(i % ChannelCount);
        // Changes land at every point of the 25 ms frame period.
        std::this_thread::sleep_for(std::chrono::microseconds(3000 + (i * 7919) % 20000));
        const auto start = Clock::now();
        {
            auto lock = edit.Lock();
            lock.WorkingScene().channels[channel] = value;
        }
        if (!receiver.WaitFor([&](const std::vector<uint8_t>& got) {
                return got.size() > channel && got[channel] == value;
            }))
            continue;
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    output.Close();
    std::sort(ms.begin(), ms.end());
    if (ms.empty()) return 1;
    std::printf(
        "OLA latency, change to arrival, %zu of %d changes: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        ms.size(), Changes, ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
    std::printf("missed ticks: %llu\n", static_cast<unsigned long long>(output.Writer().LateBreaks()));
    return 0;
}

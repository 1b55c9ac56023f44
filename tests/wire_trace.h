#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace zeridud::testing {

// What a device on the DMX line received, read back from the recording converter's trace.
struct WireTrace {
    std::vector<std::vector<uint8_t>> frames;  // start code first, in the order they went out
    std::string error;                         // the first broken rule of the line; empty when none
    std::vector<int64_t> frameMicros;          // when each frame went out, on the trace's clock
    int64_t closeMicros = 0;                   // when the converter was closed
};

// Reads a whole trace (the converter closed). The rules checked: every break is one zero byte at
// divisor 140; every frame follows divisor 12 and the two modem-line calls, and a break (only the
// first write may be a frame: the phase runs before the converter opens); the trace ends with the
// close. Two breaks in a row are allowed: Start sends the preamble's break on the next tick, also
// when the tick before has just sent one.
// With `stillOpen`, the frames so far of a converter that is still open: no close is looked for.
inline WireTrace ReadWireTrace(const std::filesystem::path& path, bool stillOpen = false) {
    struct Call {
        std::string name;
        std::string args;
        int64_t micros = 0;
    };
    std::vector<Call> calls;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string micros;
        Call call;
        fields >> micros >> call.name;
        call.micros = std::atoll(micros.c_str());
        std::getline(fields, call.args);
        if (!call.args.empty() && call.args.front() == ' ') call.args.erase(0, 1);
        calls.push_back(call);
    }

    WireTrace trace;
    auto fail = [&trace](size_t i, const std::string& what) {
        if (trace.error.empty()) trace.error = "call " + std::to_string(i) + ": " + what;
    };
    if (!calls.empty() && calls.back().name == "close")
        trace.closeMicros = calls.back().micros;
    else if (!stillOpen)
        fail(calls.size(), "the trace does not end with the close");
    auto is = [&calls](size_t i, const char* name, const char* args) {
        return calls[i].name == name && calls[i].args == args;
    };
    bool afterBreak = false;
    bool anyWrite = false;
    for (size_t i = 0; i < calls.size() && trace.error.empty(); ++i) {
        if (calls[i].name != "write") continue;
        std::istringstream fields(calls[i].args);
        size_t count = 0;
        std::string hex;
        fields >> count >> hex;
        if (hex.size() != 2 * count) fail(i, "byte count and data differ");
        std::vector<uint8_t> bytes;
        for (size_t b = 0; b + 1 < hex.size(); b += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(b, 2), nullptr, 16)));
        const bool isBreak = bytes.size() == 1;
        if (anyWrite && !isBreak && !afterBreak) fail(i, "a frame without a break");
        if (isBreak && (bytes[0] != 0 || i < 1 || !is(i - 1, "set_divisor", "140")))
            fail(i, "a break that is not a zero byte at divisor 140");
        if (!isBreak && (i < 3 || !is(i - 3, "set_divisor", "12") || !is(i - 2, "clr_rts", "") ||
                         !is(i - 1, "clr_dtr", "")))
            fail(i, "a frame not preceded by divisor 12, clr_rts, clr_dtr");
        if (!isBreak) {
            trace.frames.push_back(std::move(bytes));
            trace.frameMicros.push_back(calls[i].micros);
        }
        afterBreak = isBreak;
        anyWrite = true;
    }
    return trace;
}

// Frames written as a short text, each run once: "V" for preview frames (49 bytes, start code 0),
// "P11" for eleven preamble frames, "B0-40" for blocks 0 to 40 in order, "C" for the closing frame,
// "?" for anything else. `blocks` holds the 248 block payloads of the transfer, 512 bytes each.
inline std::string DescribeFrames(const std::vector<std::vector<uint8_t>>& frames,
                                  std::span<const uint8_t> blocks) {
    constexpr size_t PayloadSize = 512;
    std::vector<std::string> runs;
    int preambles = 0;
    int first = -1, last = -1;
    auto endRuns = [&] {
        if (preambles) runs.push_back("P" + std::to_string(preambles));
        if (first >= 0) runs.push_back("B" + std::to_string(first) + "-" + std::to_string(last));
        preambles = 0;
        first = last = -1;
    };
    for (const auto& f : frames) {
        const bool full = f.size() == PayloadSize + 1;
        const bool zeros = full && std::all_of(f.begin() + 1, f.end(), [](uint8_t b) { return b == 0; });
        if (full && f[0] == 0x55 && zeros) {
            if (first >= 0) endRuns();
            ++preambles;
            continue;
        }
        int block = -1;
        if (full && f[0] == 0x00 && !zeros) {
            const int number = f[1 + 16] == 255 ? 247 : f[1 + 16];
            const size_t at = static_cast<size_t>(number) * PayloadSize;
            if (at + PayloadSize <= blocks.size() && std::equal(f.begin() + 1, f.end(), blocks.begin() + at))
                block = number;
        }
        if (block >= 0 && first >= 0 && block == last + 1) {
            last = block;
            continue;
        }
        endRuns();
        if (block >= 0) {
            first = last = block;
            continue;
        }
        std::string run = f.size() == 49 && f[0] == 0x00 ? "V" : (full && f[0] == 0x00 && zeros) ? "C" : "?";
        if (run != "V" || runs.empty() || runs.back() != "V") runs.push_back(run);
    }
    endRuns();
    std::string text;
    for (const auto& r : runs) text += (text.empty() ? "" : " ") + r;
    return text;
}

}  // namespace zeridud::testing

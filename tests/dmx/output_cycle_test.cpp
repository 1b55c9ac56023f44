#include "dmx/output_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dmx/fake_chip.h"

namespace zeridud::test {
namespace {

std::vector<uint8_t> FrameOf(uint8_t startCode, const std::vector<uint8_t>& slots) {
    std::vector<uint8_t> frame(slots.size() + 1);
    frame[0] = startCode;
    std::copy(slots.begin(), slots.end(), frame.begin() + 1);
    return frame;
}

std::vector<uint8_t> BlockFrame(int block) {
    std::vector<uint8_t> payload(512);
    for (int i = 0; i < 512; ++i) payload[static_cast<size_t>(i)] = FakeSource::PatternByte(block, i);
    return FrameOf(0x00, payload);
}

const std::vector<uint8_t> PreambleFrame = FrameOf(0x55, std::vector<uint8_t>(512, 0));
const std::vector<uint8_t> ClosingFrame = FrameOf(0x00, std::vector<uint8_t>(512, 0));

// The cycle over a device that writes at once; the ticks run here, one call each.
struct CycleFixture : ::testing::Test {
    FakeDevice device;
    EditState edit;
    OutputCycle cycle{device, edit};
    FakeSource source;

    void SetUp() override { cycle.SetDeviceOpen(true); }

    // The packet one tick handed over, or null.
    const FakeDevice::Packet* Tick() {
        const size_t before = device.packets.size();
        cycle.OnOutputTick();
        return device.packets.size() > before ? &device.packets.back() : nullptr;
    }
    // Ticks that handed a packet over, counted from 1.
    std::vector<int> PacketTicks(int n) {
        std::vector<int> at;
        for (int t = 1; t <= n; ++t)
            if (Tick() != nullptr) at.push_back(t);
        return at;
    }
    void SetChannels(uint8_t first) {
        auto lock = edit.Lock();
        for (int i = 0; i < ChannelCount; ++i)
            lock.WorkingScene().channels[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
    }
    std::vector<uint8_t> PreviewFrame() {
        auto channels = edit.LiveFrame();
        return FrameOf(0x00, std::vector<uint8_t>(channels.begin(), channels.end()));
    }
    OutputMode Mode() const { return cycle.Snapshot().mode; }
};

TEST_F(CycleFixture, PreviewHandsTheLiveFrameEveryFifthTickAndAChangeInTheNextOne) {
    cycle.BeginPreview();
    SetChannels(10);
    const std::vector<int> at = PacketTicks(1000);
    ASSERT_EQ(at.size(), 200u);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], static_cast<int>(5 * i + 5));
    for (const auto& p : device.packets) {
        EXPECT_FALSE(p.programming);
        EXPECT_EQ(p.bytes, PreviewFrame());
    }
    // A change at every point of the cycle is in the next packet, at most 5 ticks later.
    for (int round = 0; round < 7; ++round) {
        PacketTicks(round);
        {
            auto lock = edit.Lock();
            lock.WorkingScene().channels[17] = static_cast<uint8_t>(200 + round);
        }
        const FakeDevice::Packet* next = nullptr;
        for (int t = 0; t < 5 && next == nullptr; ++t) next = Tick();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->bytes[18], 200 + round);
    }
}

// Tick by tick after Start: a packet (break and frame) at every ninth tick, the first at once; the 11
// preamble packets whose frames fall within the 100 preamble ticks, the first block at tick 100, the
// closing frame at tick 2332, preview again from tick 2339.
TEST_F(CycleFixture, ProgrammingHandsPreambleBlocksClosingFrameThenPreviewAgain) {
    cycle.BeginPreview();
    PacketTicks(3);  // Start comes in the middle of a preview cycle
    const uint64_t before = device.Handed();
    cycle.StartProgramming(source);
    int preamble = 0, blocks = 0, closing = 0;
    for (int t = 1; t <= 2345; ++t) {
        SCOPED_TRACE(t);
        const FakeDevice::Packet* p = Tick();
        const bool due = t <= 2332 ? (t - 1) % 9 == 0 : t == 2340 || t == 2345;
        ASSERT_EQ(p != nullptr, due);
        ASSERT_EQ(Mode(), t >= 2339 ? OutputMode::Preview : OutputMode::Programming);
        if (p == nullptr) continue;
        if (t < 100) {
            ASSERT_EQ(p->bytes, PreambleFrame);
            ++preamble;
        } else if (t < 2332) {
            ASSERT_EQ(p->bytes, BlockFrame((t - 100) / 9));
            ++blocks;
        } else if (t == 2332) {
            ASSERT_EQ(p->bytes, ClosingFrame);
            ++closing;
        } else {
            ASSERT_EQ(p->bytes, PreviewFrame());
        }
        EXPECT_EQ(p->programming, t <= 2332);
    }
    EXPECT_EQ(preamble, OutputCycle::PreambleFrames);
    EXPECT_EQ(blocks, 248);
    EXPECT_EQ(closing, 1);
    EXPECT_EQ(source.nextBlockCalls, 249);
    EXPECT_EQ(source.packetsBefore, before);
    EXPECT_EQ(cycle.Snapshot().programmingTicks, 2339);
}

// A device still busy when the next packet is due (a USB write held for a while): the phase waits
// before its break, and the packets go out late but every one, in order.
TEST_F(CycleFixture, AWriterThatFallsBehindHoldsThePhaseAndNothingIsDropped) {
    cycle.StartProgramming(source);
    PacketTicks(500);
    device.writeLimit = device.Handed() - 1;  // the last packet handed over is not written yet
    const size_t handed = device.packets.size();
    const int32_t ticks = cycle.Snapshot().programmingTicks;
    PacketTicks(140);  // 0.7 s of ticks
    EXPECT_EQ(device.packets.size(), handed);
    EXPECT_GT(cycle.WaitedTicks(), 100u);
    EXPECT_LE(cycle.Snapshot().programmingTicks, ticks + 9);
    device.writeLimit = ~uint64_t{0};
    for (int t = 0; t < 3000 && Mode() == OutputMode::Programming; ++t) Tick();
    ASSERT_EQ(Mode(), OutputMode::Preview);

    std::vector<std::vector<uint8_t>> programming;
    for (const auto& p : device.packets)
        if (p.programming) programming.push_back(p.bytes);
    ASSERT_EQ(programming.size(), 11u + 249u);
    for (int b = 0; b < 248; ++b) ASSERT_EQ(programming[11 + static_cast<size_t>(b)], BlockFrame(b)) << b;
    EXPECT_EQ(programming.back(), ClosingFrame);
}

// A device lost in the middle of a transfer ends programming at the next tick; once it is open again,
// preview goes on and no later block ever reaches it.
TEST_F(CycleFixture, ALostDeviceEndsProgrammingAndPreviewComesBack) {
    cycle.StartProgramming(source);
    device.failPacket = 40;
    PacketTicks(400);
    EXPECT_EQ(Mode(), OutputMode::Preview);
    EXPECT_EQ(device.packets.size(), 40u);
    device.failPacket = 0;  // plugged in again and reopened
    device.lost = false;
    const int built = source.nextBlockCalls;
    PacketTicks(50);
    EXPECT_EQ(source.nextBlockCalls, built);
    EXPECT_EQ(device.packets.size(), 50u);
    EXPECT_FALSE(device.packets.back().programming);
}

TEST_F(CycleFixture, HoldKeepsPreviewOnTheLastFrameAndNeverTouchesATransfer) {
    cycle.BeginPreview();
    SetChannels(10);
    PacketTicks(5);
    cycle.Hold();
    SetChannels(99);  // the reload under way
    PacketTicks(10);
    EXPECT_EQ(device.packets.back().bytes[1], 10);
    cycle.Resume();
    PacketTicks(5);
    EXPECT_EQ(device.packets.back().bytes[1], 99);

    cycle.StartProgramming(source);
    PacketTicks(150);
    const int blocks = source.nextBlockCalls;
    cycle.Hold();
    PacketTicks(90);
    EXPECT_EQ(source.nextBlockCalls - blocks, 10);  // one block every 9 ticks, held or not
    cycle.Resume();
    EXPECT_EQ(Mode(), OutputMode::Programming);
}

TEST_F(CycleFixture, StopGoesBackToPreviewAtOnce) {
    cycle.StartProgramming(source);
    PacketTicks(300);
    const int blocks = source.nextBlockCalls;
    cycle.StopProgramming();
    EXPECT_EQ(Mode(), OutputMode::Preview);
    PacketTicks(50);
    EXPECT_EQ(source.nextBlockCalls, blocks);
    EXPECT_FALSE(device.packets.back().programming);
}

TEST_F(CycleFixture, NothingReachesTheDeviceOnceItIsDetached) {
    cycle.BeginPreview();
    PacketTicks(7);
    cycle.DetachDevice();
    const size_t packets = device.packets.size();
    PacketTicks(20);
    cycle.StartProgramming(source);
    PacketTicks(300);
    EXPECT_EQ(device.packets.size(), packets);
    EXPECT_EQ(source.nextBlockCalls, 0);
    // Without its device a transfer cannot go on: the cycle is back in preview.
    EXPECT_EQ(Mode(), OutputMode::Preview);
}

// A ticker that sleeps through the ticks the cycle calls idle, and is woken by a change, puts on the
// line every packet on the very tick that one calling the cycle at every tick does, through whole
// transfers, changes of the live frame and changes of mode at any point of the phase. Over a device
// that keeps the last preview frame on the line, a frame it keeps stands for one handed again.
TEST(IdleTicks, SleepingThroughThemChangesNoPacketAndNoTick) {
    enum class Change { Start, Stop, Preview, Frame };
    struct Case {
        const char* name;
        std::vector<std::pair<int, Change>> changes;  // before the tick numbered first
    };
    const Case cases[] = {
        {"preview only", {}},
        {"a whole transfer from mid-cycle", {{4, Change::Start}}},
        {"stopped mid-transfer, started again",
         {{13, Change::Start}, {502, Change::Stop}, {779, Change::Start}}},
        {"preview begun again and again", {{3, Change::Preview}, {6, Change::Preview}, {8, Change::Preview}}},
        {"started again during the preamble", {{2, Change::Start}, {57, Change::Start}}},
        {"the live frame changed at every phase, and during a transfer",
         {{7, Change::Frame},
          {8, Change::Frame},
          {300, Change::Frame},
          {301, Change::Frame},
          {302, Change::Frame},
          {303, Change::Frame},
          {1004, Change::Frame},
          {1010, Change::Start},
          {1200, Change::Frame},
          {3000, Change::Frame}}},
    };
    constexpr int Ticks = 3200;
    for (const bool keeps : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (keeps ? ", device keeps the frame" : ""));
            EditState edit;
            uint8_t shade = 1;
            auto paint = [&] {
                auto lock = edit.Lock();
                for (int i = 0; i < ChannelCount; ++i)
                    lock.WorkingScene().channels[static_cast<size_t>(i)] = static_cast<uint8_t>(i + shade);
                ++shade;
            };
            paint();
            struct Run {
                FakeDevice device;
                FakeSource source;
                std::vector<std::pair<int, std::vector<uint8_t>>> line;  // tick, packet handed or kept
                int calls = 0;
            };
            Run every, sleeping;
            sleeping.device.capabilities.holdsFrame = keeps;
            OutputCycle everyCycle{every.device, edit};
            OutputCycle sleepingCycle{sleeping.device, edit};
            bool woken = false;
            sleepingCycle.OnChanged = [&] { woken = true; };
            auto apply = [](OutputCycle& cycle, Run& run, Change change) {
                if (change == Change::Start) cycle.StartProgramming(run.source);
                if (change == Change::Stop) cycle.StopProgramming();
                if (change == Change::Preview) cycle.BeginPreview();
            };
            auto record = [](Run& run, size_t before, int tick) {
                for (size_t i = before; i < run.device.packets.size(); ++i)
                    run.line.emplace_back(tick, run.device.packets[i].bytes);
            };
            everyCycle.SetDeviceOpen(true);
            sleepingCycle.SetDeviceOpen(true);
            int lastCall = 0, nextCall = 1;
            for (int t = 1; t <= Ticks; ++t) {
                for (const auto& [at, change] : c.changes) {
                    if (at != t) continue;
                    if (change == Change::Frame) paint();
                    apply(everyCycle, every, change);
                    apply(sleepingCycle, sleeping, change);
                }
                size_t before = every.device.packets.size();
                everyCycle.OnOutputTick();
                ++every.calls;
                record(every, before, t);
                // Where the other run put a preview frame on the line, a keeping device has one there
                // whether this run's call comes or not: the last one handed, unless a new one is.
                const bool frameDue =
                    every.device.packets.size() > before && !every.device.packets.back().programming;
                const size_t keptAt = sleeping.line.size();
                if (keeps && frameDue && !sleeping.device.packets.empty() &&
                    !sleeping.device.packets.back().programming)
                    sleeping.line.emplace_back(t, sleeping.device.packets.back().bytes);

                // As the timer does: a wake makes the next tick on the grid the next call.
                if (woken) nextCall = std::min(nextCall, t);
                woken = false;
                if (t != nextCall) continue;
                before = sleeping.device.packets.size();
                const unsigned idle = sleepingCycle.OnOutputTick(static_cast<unsigned>(t - lastCall - 1));
                ++sleeping.calls;
                if (sleeping.device.packets.size() > before && sleeping.line.size() > keptAt)
                    sleeping.line.pop_back();  // handed instead of kept
                record(sleeping, before, t);
                lastCall = t;
                nextCall = t + static_cast<int>(idle) + 1;
            }
            ASSERT_EQ(sleeping.line.size(), every.line.size());
            for (size_t i = 0; i < every.line.size(); ++i) {
                ASSERT_EQ(sleeping.line[i].first, every.line[i].first) << "packet " << i;
                ASSERT_EQ(sleeping.line[i].second, every.line[i].second) << "packet " << i;
            }
            EXPECT_EQ(sleepingCycle.Snapshot().mode, everyCycle.Snapshot().mode);
            const int changes = static_cast<int>(c.changes.size());
            if (keeps) {
                // Only what is new is handed: a call for each of those, and one a second besides.
                EXPECT_LE(sleeping.calls, static_cast<int>(sleeping.device.packets.size()) + 2 * changes +
                                              Ticks / static_cast<int>(OutputCycle::MaxIdleTicks) + 2);
            } else {
                // A call for each packet, and a few for the changes and the end of a transfer.
                EXPECT_LE(sleeping.calls, static_cast<int>(every.line.size()) + 2 * changes + 2);
            }
        }
    }
}

TEST(IdleTicks, NoneWhileAWriterThatFellBehindHoldsThePhase) {
    FakeDevice device;
    EditState edit;
    OutputCycle cycle{device, edit};
    cycle.SetDeviceOpen(true);
    device.writeLimit = 0;
    for (int t = 1; t <= 4; ++t) EXPECT_EQ(cycle.OnOutputTick(), static_cast<unsigned>(4 - t));
    EXPECT_EQ(cycle.OnOutputTick(), 4u);  // the first packet, handed at once
    for (int t = 1; t <= 4; ++t) cycle.OnOutputTick();
    for (int t = 0; t < 3; ++t) EXPECT_EQ(cycle.OnOutputTick(), 0u);  // the writer is still on it
    EXPECT_EQ(cycle.WaitedTicks(), 3u);
    // Closed, nothing is due until it opens again, and opening says so.
    int changes = 0;
    cycle.OnChanged = [&] { ++changes; };
    cycle.DetachDevice();
    EXPECT_EQ(cycle.OnOutputTick(), OutputCycle::MaxIdleTicks);
    cycle.SetDeviceOpen(true);
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace zeridud::test

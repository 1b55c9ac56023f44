#include "dmx/line_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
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

// The writer over a device that writes at once; the output ticks run here, one call each.
struct WriterFixture : ::testing::Test {
    FakeDevice device;
    EditState edit;
    LineWriter writer{device, edit};
    FakeSource source;

    void SetUp() override { writer.SetDeviceOpen(true); }

    // The packet one tick wrote, or null.
    const FakeDevice::Packet* Tick() {
        const size_t before = device.packets.size();
        writer.Tick();
        return device.packets.size() > before ? &device.packets.back() : nullptr;
    }
    // Ticks that wrote a packet, counted from 1.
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
    OutputMode Mode() const { return writer.Snapshot().mode; }
};

// An unchanged frame goes out again at every break like any other: nothing is left out for being
// the same.
TEST_F(WriterFixture, PreviewWritesTheLiveFrameEveryFifthTickAndAChangeInTheNextOne) {
    SetChannels(10);
    const std::vector<int> at = PacketTicks(1000);
    ASSERT_EQ(at.size(), 200u);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], static_cast<int>(5 * i + 1));
    for (const auto& p : device.packets) {
        EXPECT_FALSE(p.programming);
        EXPECT_EQ(p.bytes, PreviewFrame());
    }
    // A change at every point of the period is in the next packet, at most 5 ticks later.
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

// Tick by tick after Start, which comes between two preview breaks and is taken at the next: a
// packet at every ninth tick, the 11 preamble packets whose frames fall within the 100 preamble
// ticks, 248 blocks, the closing frame, and preview again 8 ticks later: 2,339 ticks in all.
TEST_F(WriterFixture, ProgrammingWritesPreambleBlocksClosingFrameThenPreviewAgain) {
    PacketTicks(3);
    const uint64_t before = device.Handed();
    writer.StartProgramming(source);
    std::vector<int> at;
    std::vector<const FakeDevice::Packet*> packets;
    int closedAt = 0;
    for (int t = 1; t <= 2360; ++t) {
        const FakeDevice::Packet* p = Tick();
        if (p != nullptr) at.push_back(t);
        if (closedAt == 0 && Mode() == OutputMode::Preview) closedAt = t;
    }
    std::vector<FakeDevice::Packet> written(device.packets.end() - static_cast<std::ptrdiff_t>(at.size()),
                                            device.packets.end());
    ASSERT_GE(at.size(), 11u + 249u + 2u);
    EXPECT_EQ(at[0], 3);  // the next preview break
    for (size_t i = 1; i < 260; ++i) ASSERT_EQ(at[i] - at[i - 1], 9) << i;
    EXPECT_EQ(closedAt, at[259]);  // preview once the closing frame is written
    EXPECT_EQ(at[260] - at[259], 8);
    EXPECT_EQ(at[261] - at[260], 5);
    EXPECT_EQ(at[260] - at[0], 2339);
    for (size_t i = 0; i < 11; ++i) ASSERT_EQ(written[i].bytes, PreambleFrame) << i;
    for (int b = 0; b < 248; ++b) ASSERT_EQ(written[11 + static_cast<size_t>(b)].bytes, BlockFrame(b)) << b;
    EXPECT_EQ(written[259].bytes, ClosingFrame);
    for (size_t i = 0; i < written.size(); ++i) EXPECT_EQ(written[i].programming, i < 260) << i;
    EXPECT_EQ(written[260].bytes, PreviewFrame());
    EXPECT_EQ(source.nextBlockCalls, 249);
    EXPECT_EQ(source.packetsBefore, before);
    EXPECT_EQ(writer.Snapshot().programmingTicks, OutputSchedule::TransferTicks(248));
}

// The next break after a late one: on the grid while the lateness is the scheduler's jitter; after
// more, one period after the late break, so that no frame is left out and none follows early.
TEST(OutputSchedule, ALateBreakMovesTheGridAndNeverBringsTheNextOneEarly) {
    using namespace std::chrono_literals;
    using T = std::chrono::steady_clock::time_point;
    const T due{1s};
    struct Case {
        std::chrono::microseconds late;
        int32_t ticks;
        std::chrono::microseconds next;  // after due
    };
    const Case cases[] = {
        {0us, 5, 25000us},     {300us, 5, 25000us},   {2500us, 5, 25000us},  {2600us, 5, 25100us},
        {12000us, 5, 34500us}, {40000us, 5, 62500us}, {12000us, 9, 54500us}, {0us, 8, 40000us},
    };
    for (const Case& c : cases) {
        const T next = OutputSchedule::NextBreakDue(due, due + c.late, c.ticks);
        EXPECT_EQ(next - due, c.next) << c.late.count() << " us late, " << c.ticks << " ticks";
        EXPECT_GE(next - (due + c.late), OutputTick * c.ticks - LateBreak);
    }
}

// A device lost in the middle of a transfer ends programming at the next break; once it is open
// again, preview goes on and no later block ever reaches it.
TEST_F(WriterFixture, ALostDeviceEndsProgrammingAndPreviewComesBack) {
    writer.StartProgramming(source);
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

TEST_F(WriterFixture, HoldKeepsPreviewOnTheLastFrameAndNeverTouchesATransfer) {
    SetChannels(10);
    PacketTicks(5);
    writer.Hold();
    SetChannels(99);  // the reload under way
    PacketTicks(10);
    EXPECT_EQ(device.packets.back().bytes[1], 10);
    EXPECT_EQ(device.packets.size(), 3u);  // held frames still go out
    writer.Resume();
    PacketTicks(5);
    EXPECT_EQ(device.packets.back().bytes[1], 99);

    writer.StartProgramming(source);
    PacketTicks(150);
    const int blocks = source.nextBlockCalls;
    writer.Hold();
    PacketTicks(90);
    EXPECT_EQ(source.nextBlockCalls - blocks, 10);  // one block every 9 ticks, held or not
    writer.Resume();
    EXPECT_EQ(Mode(), OutputMode::Programming);
}

TEST_F(WriterFixture, StopGoesBackToPreviewAtOnce) {
    writer.StartProgramming(source);
    PacketTicks(300);
    const int blocks = source.nextBlockCalls;
    writer.StopProgramming();
    EXPECT_EQ(Mode(), OutputMode::Preview);
    PacketTicks(50);
    EXPECT_EQ(source.nextBlockCalls, blocks);
    EXPECT_FALSE(device.packets.back().programming);
}

TEST_F(WriterFixture, NothingReachesTheDeviceOnceItIsDetached) {
    PacketTicks(7);
    writer.DetachDevice();
    const size_t packets = device.packets.size();
    PacketTicks(20);
    writer.StartProgramming(source);
    PacketTicks(300);
    EXPECT_EQ(device.packets.size(), packets);
    EXPECT_EQ(source.nextBlockCalls, 0);
    // Without its device a transfer cannot go on: the writer is back in preview.
    EXPECT_EQ(Mode(), OutputMode::Preview);
}

// A device whose writes take as long as the test says, on the writer's own thread.
class SlowDevice : public FakeDevice {
public:
    bool SendPreview(const uint8_t* channels) override {
        std::unique_lock lock(mutex);
        inWrite = true;
        changed.notify_all();
        changed.wait(lock, [this] { return !holding; });
        inWrite = false;
        ++writes;
        return FakeDevice::SendPreview(channels);
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool inWrite = false;
    int writes = 0;
};

// The writer owns its device: a detach that comes during a write returns only once the write is
// over, and nothing is written after it, so the device can be closed and freed at once.
TEST(LineWriterThread, ADetachWaitsForTheWriteUnderWayAndNoneFollows) {
    SlowDevice device;
    EditState edit;
    LineWriter writer{device, edit};
    {
        std::lock_guard lock(device.mutex);
        device.holding = true;
    }
    writer.SetDeviceOpen(true);
    writer.StartThread();
    {
        std::unique_lock lock(device.mutex);
        ASSERT_TRUE(device.changed.wait_for(lock, std::chrono::seconds(10), [&] { return device.inWrite; }));
    }
    std::atomic<bool> detached{false};
    std::thread detach([&] {
        writer.DetachDevice();
        detached = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(detached.load());
    {
        std::lock_guard lock(device.mutex);
        device.holding = false;
        device.changed.notify_all();
    }
    detach.join();
    int writes = 0;
    {
        std::lock_guard lock(device.mutex);
        writes = device.writes;
        EXPECT_FALSE(device.inWrite);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard lock(device.mutex);
    EXPECT_EQ(device.writes, writes);
    EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace zeridud::test

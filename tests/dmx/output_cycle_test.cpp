#include "dmx/output_cycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dmx/fake_dmx_driver.h"
#include "platform/scripted_prompts.h"

namespace zeridud::test {
namespace {

enum class Kind { None, Break, Frame, Other };

// What one tick put on the line.
struct Sent {
    Kind kind = Kind::None;
    std::vector<uint8_t> frame;
};

// Recognises the only two shapes a tick may write: a break (slow rate, one zero byte) and a frame (DMX
// rate and both modem lines cleared before the single write).
Sent Classify(const std::vector<DriverCall>& calls, size_t from) {
    Sent sent;
    size_t n = calls.size() - from;
    if (n == 0) return sent;
    sent.kind = Kind::Other;
    const DriverCall* c = calls.data() + from;
    if (n == 2 && c[0].name == "set_divisor" && c[0].args[0] == 140 && c[1].name == "write" &&
        c[1].bytes == std::vector<uint8_t>{0}) {
        sent.kind = Kind::Break;
    } else if (n == 4 && c[0].name == "set_divisor" && c[0].args[0] == 12 && c[1].name == "clr_rts" &&
               c[2].name == "clr_dtr" && c[3].name == "write") {
        sent.kind = Kind::Frame;
        sent.frame = c[3].bytes;
    }
    return sent;
}

std::vector<uint8_t> FrameOf(uint8_t startCode, const std::vector<uint8_t>& slots) {
    std::vector<uint8_t> frame(slots.size() + 1);
    frame[0] = startCode;
    std::copy(slots.begin(), slots.end(), frame.begin() + 1);
    return frame;
}

std::vector<uint8_t> BlockPayload(int block) {
    std::vector<uint8_t> payload(512);
    for (int i = 0; i < 512; ++i) payload[static_cast<size_t>(i)] = FakeTransferPort::PatternByte(block, i);
    return payload;
}

struct CycleFixture : ::testing::Test {
    FakeDmxDriver driver;
    ScriptedPrompts prompts;
    EditState edit;
    UsbDmxLink link{driver, prompts};
    OutputCycle cycle{link, edit};
    FakeTransferPort port{&driver};

    void OpenLink() {
        ASSERT_TRUE(link.OpenLink());
        link.ConfigureLink();
        cycle.linkOpen = 1;
        driver.calls.clear();
    }
    Sent Tick() {
        size_t before = driver.calls.size();
        cycle.OnOutputTick();
        return Classify(driver.calls, before);
    }
    std::vector<Sent> Ticks(int n) {
        std::vector<Sent> out;
        for (int i = 0; i < n; ++i) out.push_back(Tick());
        return out;
    }
    void SetChannels(uint8_t first) {
        auto lock = edit.Lock();
        for (int i = 0; i < ChannelCount; ++i)
            edit.workingScene.channels[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
    }
    std::vector<uint8_t> PreviewFrame() {
        auto channels = edit.LiveFrame();
        return FrameOf(0x00, std::vector<uint8_t>(channels.begin(), channels.end()));
    }
};

TEST_F(CycleFixture, PreviewSendsABreakAndNextTickTheLiveFrameEveryFiveTicks) {
    OpenLink();
    cycle.BeginPreview();
    SetChannels(10);
    std::vector<Sent> sent = Ticks(1000);

    // The phase ran before the converter opened, so the very first write may be a frame; count from
    // the first break.
    size_t first = 0;
    while (sent[first].kind != Kind::Break) ++first;
    ASSERT_LT(first, 5u);
    for (size_t start = first; start + 25 <= sent.size(); ++start) {
        int breaks = 0, frames = 0;
        for (size_t t = start; t < start + 25; ++t) {
            ASSERT_NE(sent[t].kind, Kind::Other) << "tick " << t;
            breaks += sent[t].kind == Kind::Break;
            if (sent[t].kind == Kind::Frame) {
                ++frames;
                EXPECT_EQ(sent[t].frame, PreviewFrame());
                ASSERT_GT(t, 0u);
                EXPECT_EQ(sent[t - 1].kind, Kind::Break) << "frame on tick " << t << " not after a break";
            }
        }
        ASSERT_EQ(breaks, 5) << "window from tick " << start;
        ASSERT_EQ(frames, 5) << "window from tick " << start;
    }
}

TEST_F(CycleFixture, AChannelChangeIsInTheNextPreviewFrame) {
    OpenLink();
    cycle.BeginPreview();
    SetChannels(0);
    for (int round = 0; round < 7; ++round) {
        Ticks(round);  // change at every point of the cycle
        {
            auto lock = edit.Lock();
            edit.workingScene.channels[17] = static_cast<uint8_t>(200 + round);
        }
        Sent next;
        for (int t = 0; t < 5 && next.kind != Kind::Frame; ++t) next = Tick();
        ASSERT_EQ(next.kind, Kind::Frame);
        EXPECT_EQ(next.frame[18], 200 + round);
    }
}

// The course of a whole transfer, tick by tick after Start.
Sent ExpectedAfterStart(int t) {
    Sent e;
    if (t <= 2339) {
        int phase = (t - 1) % 9;
        if (phase == 0) e.kind = Kind::Break;
        if (phase != 1) return e;
        e.kind = Kind::Frame;
        int block = (t - 101) / 9;
        if (t < 101)
            e.frame = FrameOf(0x55, std::vector<uint8_t>(512, 0));
        else if (block < 248)
            e.frame = FrameOf(0x00, BlockPayload(block));
        else
            e.frame = FrameOf(0x00, std::vector<uint8_t>(512, 0));  // closing frame, tick 2333
        return e;
    }
    if (t == 2340) e.kind = Kind::Break;  // preview again: phase 7 wraps to 0
    if (t == 2341) e.kind = Kind::Frame;
    return e;
}

TEST_F(CycleFixture, ProgrammingSendsPreambleBlocksClosingFrameThenPreviewAgain) {
    OpenLink();
    cycle.BeginPreview();
    Ticks(3);  // Start comes in the middle of a preview cycle
    cycle.SetTransferPort(&port);
    cycle.StartProgramming();

    int preambleFrames = 0, blockFrames = 0;
    for (int t = 1; t <= 2341; ++t) {
        SCOPED_TRACE(t);
        Sent sent = Tick();
        Sent want = ExpectedAfterStart(t);
        ASSERT_EQ(sent.kind, want.kind);
        if (want.kind == Kind::Frame && t <= 2339) {
            ASSERT_EQ(sent.frame, want.frame);
            (t < 101 ? preambleFrames : blockFrames) += 1;
        }
        if (t == 2341) {
            EXPECT_EQ(sent.frame, PreviewFrame());
        }
        ASSERT_EQ(cycle.previewMode.load(), t >= 2339 ? 1 : 0);
    }
    EXPECT_EQ(preambleFrames, 11);
    EXPECT_EQ(blockFrames, 249);  // 248 blocks and the closing frame
    EXPECT_EQ(port.nextBlockCalls, 249);
    EXPECT_EQ(port.clearCalls, 100);
    EXPECT_EQ(cycle.programmingTicks.load(), 2339);
    // NextBlock runs after the rate and modem-line calls of its frame and before the write.
    ASSERT_EQ(port.callBeforeNextBlock.size(), 249u);
    for (const auto& name : port.callBeforeNextBlock) EXPECT_EQ(name, "clr_dtr");
}

TEST_F(CycleFixture, StartDuringATransferBeginsANewPreamble) {
    OpenLink();
    cycle.BeginPreview();
    cycle.SetTransferPort(&port);
    cycle.StartProgramming();
    Ticks(500);
    int blocksSoFar = port.nextBlockCalls;
    ASSERT_GT(blocksSoFar, 0);
    int clearsSoFar = port.clearCalls;

    cycle.StartProgramming();
    std::vector<Sent> preamble = Ticks(100);
    EXPECT_EQ(port.nextBlockCalls, blocksSoFar);
    EXPECT_EQ(port.clearCalls, clearsSoFar + 100);
    int frames = 0;
    for (size_t i = 0; i < preamble.size(); ++i) {
        EXPECT_EQ(preamble[i].kind, i % 9 == 0 ? Kind::Break : i % 9 == 1 ? Kind::Frame : Kind::None) << i;
        if (preamble[i].kind == Kind::Frame) {
            ++frames;
            EXPECT_EQ(preamble[i].frame, FrameOf(0x55, std::vector<uint8_t>(512, 0)));
        }
    }
    EXPECT_EQ(frames, 11);
    Sent first = Tick();
    ASSERT_EQ(first.kind, Kind::Frame);
    EXPECT_EQ(port.nextBlockCalls, blocksSoFar + 1);
    EXPECT_EQ(first.frame[0], 0x00);
}

TEST_F(CycleFixture, BackToPreviewDuringATransferStopsTheBlocks) {
    OpenLink();
    cycle.SetTransferPort(&port);
    cycle.StartProgramming();
    Ticks(300);
    int blocks = port.nextBlockCalls;
    cycle.previewMode = 1;  // what opening a project does
    std::vector<Sent> sent = Ticks(50);
    EXPECT_EQ(port.nextBlockCalls, blocks);
    EXPECT_EQ(port.transferState, 0);
    for (const Sent& s : sent)
        if (s.kind == Kind::Frame) {
            EXPECT_EQ(s.frame.size(), 49u);
        }
}

TEST_F(CycleFixture, HeldPhaseRepeatsItsActionOnEveryTick) {
    struct Case {
        uint8_t previewMode;
        int8_t phase;
        Kind kind;
        size_t frameSize;
    };
    const Case cases[] = {{1, 0, Kind::Break, 0}, {1, 1, Kind::Frame, 49},  {1, 3, Kind::None, 0},
                          {0, 0, Kind::Break, 0}, {0, 1, Kind::Frame, 513}, {0, 6, Kind::None, 0}};
    OpenLink();
    cycle.SetTransferPort(&port);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.previewMode} << " phase " << int{c.phase});
        cycle.previewMode = c.previewMode;
        cycle.cyclePhase = c.phase;
        cycle.cycleRunning = 0;
        cycle.programmingTicks = 200;  // past the preamble
        int blocks = port.nextBlockCalls;
        for (const Sent& s : Ticks(12)) {
            ASSERT_EQ(s.kind, c.kind);
            EXPECT_EQ(s.frame.size(), c.frameSize);
        }
        EXPECT_EQ(cycle.cyclePhase.load(), c.phase);
        EXPECT_EQ(port.nextBlockCalls - blocks, c.kind == Kind::Frame && c.previewMode == 0 ? 12 : 0);
    }
}

TEST_F(CycleFixture, HoldKeepsPreviewOnTheFrameOfThatMomentAndNeverTouchesATransfer) {
    OpenLink();
    cycle.SetTransferPort(&port);
    cycle.BeginPreview();
    edit.workingScene.channels[0] = 10;
    Ticks(5);
    cycle.Hold();
    edit.workingScene.channels[0] = 99;  // the reload under way
    std::vector<Sent> held = Ticks(10);
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](const Sent& s) { return s.kind == Kind::Break; }),
              2);
    for (const Sent& s : held) {
        if (s.kind == Kind::Frame) {
            EXPECT_EQ(s.frame[1], 10);
        }
    }
    cycle.Resume();
    for (const Sent& s : Ticks(5)) {
        if (s.kind == Kind::Frame) {
            EXPECT_EQ(s.frame[1], 99);
        }
    }

    cycle.StartProgramming();
    Ticks(150);
    const int blocks = port.nextBlockCalls;
    cycle.Hold();
    Ticks(90);
    EXPECT_EQ(port.nextBlockCalls - blocks, 10);  // one block every 9 ticks, held or not
    cycle.Resume();
    EXPECT_EQ(cycle.previewMode.load(), 0);
    Ticks(9);
    EXPECT_EQ(port.nextBlockCalls - blocks, 11);
}

TEST_F(CycleFixture, ProgrammingWithoutABlockSourceSendsNothingAndReturnsToPreview) {
    OpenLink();
    cycle.BeginPreview();
    cycle.StartProgramming();
    for (int t = 1; t <= 8; ++t) {
        EXPECT_EQ(Tick().kind, Kind::None) << t;
        EXPECT_EQ(cycle.previewMode.load(), t == 8 ? 1 : 0) << t;
    }
    EXPECT_EQ(Tick().kind, Kind::Break);
}

TEST_F(CycleFixture, NothingReachesTheDriverAfterTheClose) {
    OpenLink();
    cycle.BeginPreview();
    cycle.SetTransferPort(&port);
    Ticks(7);
    cycle.CloseLink();
    ASSERT_EQ(driver.calls.back().name, "close");
    size_t calls = driver.calls.size();
    Ticks(20);
    cycle.StartProgramming();
    Ticks(300);
    EXPECT_EQ(driver.calls.size(), calls);
    EXPECT_EQ(port.nextBlockCalls, 0);
    EXPECT_EQ(cycle.programmingTicks.load(), 0);
}

}  // namespace
}  // namespace zeridud::test

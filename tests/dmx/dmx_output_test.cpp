#include "dmx/dmx_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "dmx/fake_dmx_driver.h"
#include "platform/scripted_prompts.h"
#include "wait_for.h"

namespace zeridud::test {
namespace {

using namespace std::chrono_literals;

TEST(DmxOutput, WithoutAConverterOneMessageAndOnlyTheCloseReachTheDriver) {
    auto owned = std::make_unique<FakeDmxDriver>();
    FakeDmxDriver& driver = *owned;
    driver.openStatus = DmxDeviceNotFound;
    EditState edit;
    ScriptedPrompts prompts;
    FakeTransferPort port;
    {
        DmxOutput output(std::move(owned), edit, prompts);
        output.BeginPreview();
        EXPECT_FALSE(output.OpenAndConfigure());
        EXPECT_EQ(output.Cycle().linkOpen.load(), 0);
        for (int t = 0; t < 500; ++t) output.Cycle().OnOutputTick();
        output.Cycle().SetTransferPort(&port);
        output.Cycle().StartProgramming();
        for (int t = 0; t < 3000; ++t) output.Cycle().OnOutputTick();
        EXPECT_EQ(output.Cycle().previewMode.load(), 0);  // stays in programming mode, sending nothing
        EXPECT_EQ(output.Cycle().programmingTicks.load(), 0);
        EXPECT_EQ(port.nextBlockCalls, 0);
        ASSERT_EQ(driver.calls.size(), 1u);
        output.Close();
        output.Close();
        EXPECT_EQ(driver.calls.size(), 2u);
    }
    EXPECT_EQ(prompts.Messages(),
              std::vector<std::string>{"Brak połączenia z konwerterem USB->DMX\n"
                                       "Nie znaleziono konwertera: podłącz go do portu USB."});
}

// The real timer sends preview frames while this thread changes the channels through the edit state's
// lock and then closes the link in the middle of the stream. A ThreadSanitizer build checks that the
// frame copy, the flags and the close hand-over are race free; the unlocked fake driver makes any
// overlap between a tick's write and the close visible to it.
TEST(DmxOutput, ChannelsChangeWhileFramesGoOutAndTheCloseComesMidStream) {
    auto owned = std::make_unique<FakeDmxDriver>();
    FakeDmxDriver& driver = *owned;
    EditState edit;
    ScriptedPrompts prompts;
    UsbDmxLink link(driver, prompts);
    OutputCycle cycle(link, edit);
    PeriodicTimer timer;
    std::atomic<int> ticks{0};
    timer.OnTick = [&] {
        cycle.OnOutputTick();
        ticks.fetch_add(1);
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    cycle.BeginPreview();
    ASSERT_TRUE(link.OpenLink());
    link.ConfigureLink();
    cycle.linkOpen = 1;

    for (int value = 1; value <= 40; ++value) {
        {
            auto lock = edit.Lock();
            edit.workingScene.channels.fill(static_cast<uint8_t>(value));
        }
        ASSERT_TRUE(WaitFor([&] { return driver.lastFrameSlot1.load() == value; })) << value;
    }
    // Let a few more breaks and frames go out unobserved, so the close lands in the middle of the stream.
    std::this_thread::sleep_for(7ms);
    cycle.CloseLink();
    int ticksAtClose = ticks.load();
    ASSERT_TRUE(WaitFor([&] { return ticks.load() >= ticksAtClose + 20; }));
    timer.SetEnabled(false);

    EXPECT_FALSE(driver.callAfterClose.load());
    ASSERT_EQ(driver.calls.back().name, "close");
    // Every frame is one consistent copy of the channels: all 48 equal.
    uint64_t frames = 0;
    for (const DriverCall& c : driver.calls) {
        if (c.name != "write" || c.bytes.size() == 1) continue;
        ++frames;
        ASSERT_EQ(c.bytes.size(), 49u);
        for (size_t i = 2; i < c.bytes.size(); ++i) ASSERT_EQ(c.bytes[i], c.bytes[1]);
    }
    EXPECT_EQ(frames, driver.frameWrites.load());
    EXPECT_GE(frames, 40u);
}

TEST(DmxOutput, TimerDrivesTheCycleUntilClose) {
    auto owned = std::make_unique<FakeDmxDriver>();
    FakeDmxDriver& driver = *owned;
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(std::move(owned), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure());
    ASSERT_TRUE(WaitFor([&] { return driver.frameWrites.load() >= 3; }));
    output.Close();
    EXPECT_FALSE(output.Timer().Enabled());
    EXPECT_EQ(driver.calls.back().name, "close");
    EXPECT_FALSE(driver.callAfterClose.load());
}

// Outputs chosen one after another while the timer's ticks run: each new one gets frames, and no tick
// is left on the old one when it is closed and freed (the sanitizer builds catch one that is).
TEST(DmxOutput, SwitchingOutputsWhileTheTimerRuns) {
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(std::make_unique<FakeDmxDriver>(), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure());
    for (int round = 0; round < 10; ++round) {
        auto next = std::make_unique<FakeDmxDriver>();
        next->kind = round % 2 == 0 ? DmxOutputKind::Ola : DmxOutputKind::Converter;
        FakeDmxDriver& driver = *next;
        ASSERT_TRUE(output.SwitchPreviewOutput(std::move(next)));
        EXPECT_EQ(output.Status().state, OutputState::Present);
        ASSERT_TRUE(WaitFor([&] { return driver.frameWrites.load() >= 2; })) << "round " << round;
    }
    output.Close();
    EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
}  // namespace zeridud::test

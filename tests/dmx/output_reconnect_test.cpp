#include <gtest/gtest.h>

#include <algorithm>

#include "dmx/dmx_output.h"
#include "dmx/fake_chip.h"
#include "platform/scripted_prompts.h"
#include "worded.h"

namespace zeridud::test {
namespace {

// A DmxOutput over a fake device, its ticks run by hand; Poll is what the window's one-second timer
// calls.
struct ReconnectFixture : ::testing::Test {
    EditState edit;
    ScriptedPrompts prompts;
    FakeDevice* device = nullptr;
    ManualTicker* ticker = nullptr;
    std::unique_ptr<DmxOutput> output;

    void Make(int openStatus, DmxOutputKind kind = DmxOutputKind::Converter) {
        auto owned = std::make_unique<FakeDevice>();
        device = owned.get();
        device->openStatus = openStatus;
        device->kind = kind;
        if (kind == DmxOutputKind::Ola)
            device->capabilities = {.preview = true, .program = false, .reconnect = true};
        if (kind == DmxOutputKind::Recorder) device->capabilities.reconnect = false;
        auto manual = std::make_unique<ManualTicker>();
        ticker = manual.get();
        output = std::make_unique<DmxOutput>(std::move(owned), edit, prompts, std::move(manual));
        output->StartTimer();
        output->BeginPreview();
        output->OpenAndConfigure();
    }
    size_t FramesAfterTicks(int ticks, FakeDevice* on = nullptr) {
        FakeDevice& d = on ? *on : *device;
        const size_t before = d.PreviewPackets();
        ticker->Tick(ticks);
        return d.PreviewPackets() - before;
    }
};

TEST_F(ReconnectFixture, LostConverterIsToldOnceAndTakenBackWhenPluggedInAgain) {
    Make(DmxOk);
    ASSERT_EQ(output->Status().state, OutputState::Present);
    EXPECT_TRUE(output->CanTransfer().ready);
    EXPECT_EQ(FramesAfterTicks(25), 5u);

    // Unplugged: the ticks stop handing packets at once, the next poll closes the converter and tells
    // the user, with the window's status already saying so behind the message.
    std::vector<OutputState> statusBeforeMessage;
    edit.Feed().Observe([&](const Changes& changes) {
        if (changes.Has(Changes::Output) && Polish(prompts.Messages()).empty())
            statusBeforeMessage.push_back(output->Status().state);
    });
    device->lost = true;
    EXPECT_EQ(FramesAfterTicks(25), 0u);
    EXPECT_FALSE(output->CanTransfer().ready);
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Lost);
    EXPECT_EQ(device->closes, 1);
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_EQ(Polish(prompts.Messages())[0].rfind("Utracono połączenie z konwerterem USB->DMX.", 0), 0u);
    EXPECT_EQ(statusBeforeMessage, std::vector<OutputState>{OutputState::Lost});

    // Still away: quiet retries, one open a poll, no message, and the status stays put.
    device->openStatus = DmxDeviceNotFound;
    output->Poll();
    EXPECT_EQ(output->Status().state, OutputState::Absent);
    EXPECT_EQ(output->Status().failure, OpenFailure::NotFound);
    const int opens = device->opens;
    for (int second = 0; second < 10; ++second) EXPECT_FALSE(output->Poll());
    EXPECT_EQ(device->opens, opens + 10);
    EXPECT_EQ(FramesAfterTicks(25), 0u);
    EXPECT_NE(Polish(output->CanTransfer().reason).find("Nie znaleziono konwertera"), std::string::npos);

    // Back: reopened before the ticks hand it anything again.
    device->openStatus = DmxOk;
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
    EXPECT_EQ(FramesAfterTicks(25), 5u);
    EXPECT_TRUE(output->CanTransfer().ready);

    // A second loss shows in the status only: no message storm from a loose plug.
    device->lost = true;
    output->Poll();
    EXPECT_EQ(output->Status().state, OutputState::Lost);
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
}

// A converter lost in the middle of a transfer ends it: the writer is back in preview at once, and the
// converter is reopened once the transfer has been settled, whichever of poll and tick sees the loss
// first.
TEST_F(ReconnectFixture, AConverterLostDuringATransferIsReopenedOnceTheTransferIsSettled) {
    for (bool pollFirst : {true, false}) {
        SCOPED_TRACE(pollFirst ? "poll first" : "tick first");
        Make(DmxOk);
        FakeSource source;
        ASSERT_EQ(output->BeginTransfer(), device);
        output->Writer().StartProgramming(source);
        ticker->Tick(200);
        device->lost = true;
        if (pollFirst) output->Poll();
        ticker->Tick(1);
        if (!pollFirst) output->Poll();
        EXPECT_EQ(output->Writer().Snapshot().mode, OutputMode::Preview);
        const int blocks = source.nextBlockCalls;
        const int opens = device->opens;
        for (int second = 0; second < 3; ++second) {
            output->Poll();
            ticker->Tick(200);
        }
        // Nothing is reopened under a transfer not yet settled; no later block ever goes out.
        EXPECT_EQ(device->opens, opens);
        EXPECT_EQ(source.nextBlockCalls, blocks);
        output->EndTransfer();
        output->Poll();
        EXPECT_EQ(output->Status().state, OutputState::Present);
        EXPECT_EQ(FramesAfterTicks(25), 5u);
    }
}

TEST_F(ReconnectFixture, AbsentAtStartIsToldOnceWithTheReasonAndOpenedWhenPermitted) {
    Make(DmxNotPermitted);
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_NE(Polish(prompts.Messages())[0].find("udev/60-zeridud-ftdi.rules"), std::string::npos);
    EXPECT_EQ(output->Status().failure, OpenFailure::NotPermitted);
    EXPECT_NE(Polish(OutputStatusText(output->Status())).find("udev"), std::string::npos);
    const auto readiness = output->CanTransfer();
    EXPECT_FALSE(readiness.ready);
    EXPECT_NE(Polish(readiness.reason).find("udev/60-zeridud-ftdi.rules"), std::string::npos);
    for (int second = 0; second < 5; ++second) output->Poll();
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
    device->openStatus = DmxOk;  // the rule installed, the converter plugged in again
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
    EXPECT_EQ(FramesAfterTicks(5), 1u);
}

// A recording file that failed stays failed: reopening would leave a silent gap in the trace.
TEST_F(ReconnectFixture, ALostRecordingIsNotReopened) {
    Make(DmxOk, DmxOutputKind::Recorder);
    EXPECT_EQ(Polish(OutputStatusText(output->Status())).rfind("Zapis do pliku", 0), 0u);
    device->lost = true;
    output->Poll();
    const int opens = device->opens;
    for (int second = 0; second < 3; ++second) output->Poll();
    EXPECT_EQ(device->opens, opens);
    EXPECT_EQ(output->Status().state, OutputState::Lost);
    EXPECT_FALSE(output->CanTransfer().ready);
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
}

// Preview through OLA; a transfer goes out on the converter opened for it, and OLA takes over again.
TEST_F(ReconnectFixture, TransferWithOlaForPreviewGoesThroughTheConverterOnly) {
    Make(DmxOk, DmxOutputKind::Ola);
    FakeDevice* converter = nullptr;
    int converterOpen = DmxOk;
    output->SetTransferDeviceFactory([&] {
        auto made = std::make_unique<FakeDevice>();
        made->openStatus = converterOpen;
        converter = made.get();
        return made;
    });
    EXPECT_TRUE(output->CanTransfer().ready);

    // No converter: refused with the message, preview stays on OLA.
    converterOpen = DmxDeviceNotFound;
    EXPECT_EQ(output->BeginTransfer(), nullptr);
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_EQ(FramesAfterTicks(25), 5u);

    converterOpen = DmxOk;
    FakeSource source(5);
    ASSERT_NE(output->BeginTransfer(), nullptr);
    const size_t olaPackets = device->packets.size();
    output->Writer().StartProgramming(source);
    for (int t = 0; t < 400 && output->Writer().Snapshot().mode == OutputMode::Programming; ++t)
        ticker->Tick();
    ASSERT_EQ(output->Writer().Snapshot().mode, OutputMode::Preview);
    EXPECT_EQ(device->packets.size(), olaPackets);  // nothing of the transfer through OLA
    EXPECT_EQ(source.blocksBuilt, 5);
    EXPECT_EQ(converter->packets.size(), 11u + 5u + 1u);

    // Settled: the converter is closed and OLA takes preview again.
    bool converterClosed = false;
    converter->onClose = [&] { converterClosed = true; };
    output->EndTransfer();
    EXPECT_TRUE(converterClosed);
    EXPECT_EQ(FramesAfterTicks(25), 5u);
}

// The window's choice of output: preview moves to the new output from the next tick and the old one
// is closed; a transfer keeps its output; a new output that does not open is told once, then taken up
// by the poll like a converter plugged in later.
TEST_F(ReconnectFixture, ChoosingAnotherOutputMovesPreviewButNeverATransfer) {
    Make(DmxOk);
    bool factoryUsed = false;
    output->SetTransferDeviceFactory([&] {
        factoryUsed = true;
        return std::make_unique<FakeDevice>();
    });
    FakeSource source;
    EXPECT_EQ(output->BeginTransfer(), device);  // preview is on the converter already
    EXPECT_FALSE(factoryUsed);
    output->Writer().StartProgramming(source);
    ticker->Tick(150);
    EXPECT_TRUE(output->TransferRunning());
    EXPECT_FALSE(output->SwitchPreviewOutput(std::make_unique<FakeDevice>()));
    const int blocks = source.nextBlockCalls;
    ticker->Tick(90);
    EXPECT_GT(source.nextBlockCalls, blocks);  // the transfer went on where it was
    output->EndTransfer();
    EXPECT_FALSE(output->TransferRunning());

    bool oldClosed = false;
    device->onClose = [&] { oldClosed = true; };
    auto ola = std::make_unique<FakeDevice>();
    ola->kind = DmxOutputKind::Ola;
    ola->capabilities = {.preview = true, .program = false, .reconnect = true};
    ola->openStatus = DmxDeviceNotFound;  // olad not running
    FakeDevice* olaDevice = ola.get();
    ASSERT_TRUE(output->SwitchPreviewOutput(std::move(ola)));
    device = olaDevice;
    EXPECT_TRUE(oldClosed);
    EXPECT_EQ(output->Status().kind, DmxOutputKind::Ola);
    EXPECT_EQ(output->Status().state, OutputState::Absent);
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_EQ(Polish(prompts.Messages())[0].rfind("Brak połączenia z OLA", 0), 0u);
    EXPECT_EQ(FramesAfterTicks(25), 0u);
    output->Poll();
    EXPECT_EQ(Polish(prompts.Messages()).size(), 1u);

    device->openStatus = DmxOk;
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
    EXPECT_EQ(FramesAfterTicks(25), 5u);
}

}  // namespace
}  // namespace zeridud::test

#include <gtest/gtest.h>

#include <algorithm>

#include "dmx/dmx_output.h"
#include "dmx/fake_dmx_driver.h"
#include "platform/scripted_prompts.h"

namespace zeridud::test {
namespace {

// A DmxOutput over the fake converter, its ticks run by hand; Poll is what the window's one-second
// timer calls.
struct ReconnectFixture : ::testing::Test {
    EditState edit;
    ScriptedPrompts prompts;
    FakeDmxDriver* driver = nullptr;
    std::unique_ptr<DmxOutput> output;

    void Make(int openStatus, DmxOutputKind kind = DmxOutputKind::Converter) {
        auto owned = std::make_unique<FakeDmxDriver>();
        driver = owned.get();
        driver->openStatus = openStatus;
        driver->kind = kind;
        output = std::make_unique<DmxOutput>(std::move(owned), edit, prompts);
        output->BeginPreview();
        output->OpenAndConfigure();
    }
    uint64_t FramesAfterTicks(int ticks) {
        const uint64_t before = driver->frameWrites.load();
        for (int t = 0; t < ticks; ++t) output->Cycle().OnOutputTick();
        return driver->frameWrites.load() - before;
    }
    size_t Opens() const {
        return static_cast<size_t>(std::count_if(driver->calls.begin(), driver->calls.end(),
                                                 [](const DriverCall& c) { return c.name == "open"; }));
    }
};

TEST_F(ReconnectFixture, LostConverterIsToldOnceAndTakenBackWhenPluggedInAgain) {
    Make(DmxOk);
    ASSERT_EQ(output->Status().state, OutputState::Present);
    EXPECT_TRUE(output->CanTransfer().ready);
    EXPECT_EQ(FramesAfterTicks(25), 5u);

    // Unplugged: the ticks stop writing at once, the next poll closes the converter and tells the user,
    // with the window's status already saying so behind the message.
    std::vector<OutputState> statusBeforeMessage;
    output->OnStatusChanged = [&] {
        if (prompts.Messages().empty()) statusBeforeMessage.push_back(output->Status().state);
    };
    driver->lost = true;
    EXPECT_EQ(FramesAfterTicks(25), 0u);
    EXPECT_FALSE(output->CanTransfer().ready);
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Lost);
    EXPECT_EQ(driver->calls.back().name, "close");
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].rfind("Utracono połączenie z konwerterem USB->DMX.", 0), 0u);
    EXPECT_EQ(statusBeforeMessage, std::vector<OutputState>{OutputState::Lost});

    // Still away: quiet retries, one open a poll, no message, and the status stays put.
    driver->lost = false;
    driver->openStatus = DmxDeviceNotFound;
    output->Poll();
    EXPECT_EQ(output->Status().state, OutputState::Absent);
    EXPECT_EQ(output->Status().failure, OpenFailure::NotFound);
    const size_t opens = Opens();
    for (int second = 0; second < 10; ++second) EXPECT_FALSE(output->Poll());
    EXPECT_EQ(Opens(), opens + 10);
    EXPECT_EQ(FramesAfterTicks(25), 0u);
    EXPECT_NE(output->CanTransfer().reason.find("Nie znaleziono konwertera"), std::string::npos);

    // Back: reopened and configured before the ticks write again.
    driver->openStatus = DmxOk;
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
    EXPECT_EQ(output->Cycle().converterLost.load(), 0);
    EXPECT_EQ(driver->calls.back().name, "set_timeouts");
    EXPECT_EQ(FramesAfterTicks(25), 5u);
    EXPECT_TRUE(output->CanTransfer().ready);

    // A second loss shows in the status only: no message storm from a loose plug.
    driver->lost = true;
    output->Poll();
    EXPECT_EQ(output->Status().state, OutputState::Lost);
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(ReconnectFixture, AConverterBackDuringATransferWaitsForPreview) {
    Make(DmxOk);
    FakeTransferPort port(driver);
    output->Cycle().SetTransferPort(&port);
    output->Cycle().StartProgramming();
    for (int t = 0; t < 200; ++t) output->Cycle().OnOutputTick();
    driver->lost = true;
    output->Poll();
    driver->lost = false;
    const size_t opens = Opens();
    const int blocks = port.nextBlockCalls;
    for (int second = 0; second < 3; ++second) {
        output->Poll();
        for (int t = 0; t < 200; ++t) output->Cycle().OnOutputTick();
    }
    // Later blocks never reach a converter that missed the earlier ones.
    EXPECT_EQ(Opens(), opens);
    EXPECT_EQ(port.nextBlockCalls, blocks);
    output->BeginPreview();
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
}

TEST_F(ReconnectFixture, AbsentAtStartIsToldOnceWithTheReasonAndOpenedWhenPermitted) {
    Make(DmxNotPermitted);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].find("udev/60-zeridud-ftdi.rules"), std::string::npos);
    EXPECT_EQ(output->Status().failure, OpenFailure::NotPermitted);
    EXPECT_NE(OutputStatusText(output->Status()).find("udev"), std::string::npos);
    const auto readiness = output->CanTransfer();
    EXPECT_FALSE(readiness.ready);
    EXPECT_NE(readiness.reason.find("udev/60-zeridud-ftdi.rules"), std::string::npos);
    for (int second = 0; second < 5; ++second) output->Poll();
    EXPECT_EQ(prompts.Messages().size(), 1u);
    driver->openStatus = DmxOk;  // the rule installed, the converter plugged in again
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
    EXPECT_EQ(FramesAfterTicks(5), 1u);
}

// A recording file that failed stays failed: reopening would leave a silent gap in the trace.
TEST_F(ReconnectFixture, ALostRecordingIsNotReopened) {
    Make(DmxOk, DmxOutputKind::Recorder);
    EXPECT_EQ(OutputStatusText(output->Status()).rfind("Zapis do pliku", 0), 0u);
    driver->lost = true;
    output->Poll();
    const size_t opens = Opens();
    driver->lost = false;
    for (int second = 0; second < 3; ++second) output->Poll();
    EXPECT_EQ(Opens(), opens);
    EXPECT_EQ(output->Status().state, OutputState::Lost);
    EXPECT_FALSE(output->CanTransfer().ready);
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

// Preview through OLA; a transfer goes out on the converter opened for it, and OLA takes over again.
TEST_F(ReconnectFixture, TransferWithOlaForPreviewGoesThroughTheConverterOnly) {
    Make(DmxOk, DmxOutputKind::Ola);
    FakeDmxDriver* converter = nullptr;
    int converterOpen = DmxOk;
    output->SetTransferDriverFactory([&] {
        auto made = std::make_unique<FakeDmxDriver>();
        made->openStatus = converterOpen;
        converter = made.get();
        return made;
    });
    EXPECT_TRUE(output->CanTransfer().ready);

    // No converter: Start is refused with the message, preview stays on OLA.
    converterOpen = DmxDeviceNotFound;
    EXPECT_FALSE(output->UseTransferConverter());
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(FramesAfterTicks(25), 5u);

    converterOpen = DmxOk;
    FakeTransferPort port(nullptr, 5);
    output->Cycle().SetTransferPort(&port);
    ASSERT_TRUE(output->UseTransferConverter());
    const uint64_t olaFrames = driver->frameWrites.load();
    output->Cycle().StartProgramming();
    for (int t = 0; t < 400 && output->Cycle().previewMode.load() == 0; ++t) output->Cycle().OnOutputTick();
    ASSERT_EQ(output->Cycle().previewMode.load(), 1);
    EXPECT_EQ(driver->frameWrites.load(), olaFrames);  // nothing of the transfer through OLA
    EXPECT_EQ(port.blocksBuilt, 5);
    const auto transferWrites = std::count_if(converter->calls.begin(), converter->calls.end(),
                                              [](const DriverCall& c) { return c.bytes.size() == 513; });
    EXPECT_GE(transferWrites, 11 + 5);

    // The next poll goes back to OLA (and lets the converter go).
    output->Poll();
    EXPECT_EQ(FramesAfterTicks(25), 5u);
}

// The window's choice of output: preview moves to the new output from the next tick and the old one
// is closed; a transfer keeps its output; a new output that does not open is told once, then taken up
// by the poll like a converter plugged in later.
TEST_F(ReconnectFixture, ChoosingAnotherOutputMovesPreviewButNeverATransfer) {
    Make(DmxOk);
    bool factoryUsed = false;
    output->SetTransferDriverFactory([&] {
        factoryUsed = true;
        return std::make_unique<FakeDmxDriver>();
    });
    EXPECT_TRUE(output->UseTransferConverter());  // preview is on the converter already
    EXPECT_FALSE(factoryUsed);

    FakeTransferPort port;
    output->Cycle().SetTransferPort(&port);
    output->Cycle().StartProgramming();
    for (int t = 0; t < 150; ++t) output->Cycle().OnOutputTick();
    EXPECT_TRUE(output->TransferRunning());
    EXPECT_FALSE(output->SwitchPreviewOutput(std::make_unique<FakeDmxDriver>()));
    const int blocks = port.nextBlockCalls;
    for (int t = 0; t < 90; ++t) output->Cycle().OnOutputTick();
    EXPECT_GT(port.nextBlockCalls, blocks);  // the transfer went on where it was
    output->BeginPreview();

    bool oldClosed = false;
    driver->onClose = [&] { oldClosed = true; };
    auto ola = std::make_unique<FakeDmxDriver>();
    ola->kind = DmxOutputKind::Ola;
    ola->openStatus = DmxDeviceNotFound;  // olad not running
    FakeDmxDriver* olaDriver = ola.get();
    ASSERT_TRUE(output->SwitchPreviewOutput(std::move(ola)));
    driver = olaDriver;
    EXPECT_TRUE(oldClosed);
    EXPECT_EQ(output->Status().kind, DmxOutputKind::Ola);
    EXPECT_EQ(output->Status().state, OutputState::Absent);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].rfind("Brak połączenia z OLA", 0), 0u);
    EXPECT_EQ(FramesAfterTicks(25), 0u);
    output->Poll();
    EXPECT_EQ(prompts.Messages().size(), 1u);

    driver->openStatus = DmxOk;
    EXPECT_TRUE(output->Poll());
    EXPECT_EQ(output->Status().state, OutputState::Present);
    EXPECT_EQ(FramesAfterTicks(25), 5u);
}

}  // namespace
}  // namespace zeridud::test

#include "dmx/dmx_output.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "dmx/converter_device.h"
#include "dmx/fake_chip.h"
#include "dmx/trace_chip.h"
#include "platform/scripted_prompts.h"
#include "wait_for.h"
#include "worded.h"

namespace zeridud::test {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<ConverterDevice> ConverterOver(std::unique_ptr<FakeChip> chip) {
    return std::make_unique<ConverterDevice>(std::move(chip), ConverterDevice::LineTiming::None);
}

TEST(DmxOutput, WithoutAConverterOneMessageAndOnlyTheCloseReachTheChip) {
    auto owned = std::make_unique<FakeChip>();
    FakeChip& chip = *owned;
    chip.openStatus = DmxDeviceNotFound;
    EditState edit;
    ScriptedPrompts prompts;
    FakeSource source;
    {
        DmxOutput output(ConverterOver(std::move(owned)), edit, prompts);
        output.BeginPreview();
        EXPECT_FALSE(output.OpenAndConfigure());
        EXPECT_FALSE(output.Writer().DeviceOpen());
        for (int t = 0; t < 500; ++t) output.Writer().Tick();
        EXPECT_EQ(output.BeginTransfer(), nullptr);
        output.Writer().StartProgramming(source);
        for (int t = 0; t < 3000; ++t) output.Writer().Tick();
        EXPECT_EQ(output.Writer().Snapshot().mode, OutputMode::Preview);  // nothing to program through
        EXPECT_EQ(source.nextBlockCalls, 0);
        ASSERT_EQ(chip.calls.size(), 1u);
        output.Close();
        output.Close();
        EXPECT_EQ(chip.calls.size(), 2u);
        EXPECT_EQ(chip.calls.back().name, "close");
    }
    EXPECT_EQ(Polish(prompts.Messages()),
              std::vector<std::string>{"Brak połączenia z konwerterem USB->DMX\n"
                                       "Nie znaleziono konwertera: podłącz go do portu USB."});
}

// The second line of the message tells the causes apart; the first stays as it always was.
TEST(DmxOutput, NoConverterMessageSaysWhyOnItsSecondLine) {
    struct Case {
        int status;
        std::string error;
        std::string secondLine;
    };
    const Case cases[] = {
        {DmxDeviceNotFound, "", "Nie znaleziono konwertera"},
        {DmxNotPermitted, "LIBUSB_ERROR_ACCESS", "zainstaluj regułę udev z udev/60-zeridud-ftdi.rules"},
        {DmxDeviceNotOpened, "usb_open() failed", "Nie udało się otworzyć konwertera: usb_open() failed"},
    };
    for (const Case& c : cases) {
        auto chip = std::make_unique<FakeChip>();
        chip->openStatus = c.status;
        chip->lastError = c.error;
        EditState edit;
        ScriptedPrompts prompts;
        DmxOutput output(ConverterOver(std::move(chip)), edit, prompts);
        EXPECT_FALSE(output.OpenAndConfigure());
        ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
        const std::string text = Polish(prompts.Messages())[0];
        EXPECT_EQ(text.substr(0, text.find('\n')), "Brak połączenia z konwerterem USB->DMX");
        EXPECT_NE(text.find(c.secondLine, text.find('\n')), std::string::npos) << text;
    }
    // The recording file that cannot be created.
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(MakeConverterDevice("/nonexistent-folder/trace.txt"), edit, prompts);
    EXPECT_FALSE(output.OpenAndConfigure());
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_NE(
        Polish(prompts.Messages())[0].find("Brak połączenia z konwerterem USB->DMX\nNie można utworzyć pliku "
                                           "zapisu: /nonexistent-folder/trace.txt"),
        std::string::npos)
        << Polish(prompts.Messages())[0];
}

// The real timer sends preview frames while this thread changes the channels through the edit
// state's lock and then closes the output in the middle of the stream. A ThreadSanitizer build checks
// that the published frame, the hand-over to the writer and the close are race free; the unlocked
// fake chip makes any overlap between the writer and the close visible to it.
TEST(DmxOutput, ChannelsChangeWhileFramesGoOutAndTheCloseComesMidStream) {
    auto owned = std::make_unique<FakeChip>();
    FakeChip& chip = *owned;
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(ConverterOver(std::move(owned)), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure());
    for (int value = 1; value <= 40; ++value) {
        {
            auto lock = edit.Lock();
            lock.WorkingScene().channels.fill(static_cast<uint8_t>(value));
        }
        ASSERT_TRUE(WaitFor([&] { return chip.lastFrameSlot1.load() == value; })) << value;
    }
    // A few more packets go out unobserved, so the close lands in the middle of the stream.
    std::this_thread::sleep_for(7ms);
    EXPECT_EQ(output.Close(), DmxOk);
    EXPECT_FALSE(output.Writer().Running());

    EXPECT_FALSE(chip.callAfterClose.load());
    ASSERT_EQ(chip.calls.back().name, "close");
    // Every frame is one consistent copy of the channels: all 48 equal.
    uint64_t frames = 0;
    for (const DriverCall& c : chip.calls) {
        if (c.name != "write" || c.bytes.size() == 1) continue;
        ++frames;
        ASSERT_EQ(c.bytes.size(), 49u);
        for (size_t i = 2; i < c.bytes.size(); ++i) ASSERT_EQ(c.bytes[i], c.bytes[1]);
    }
    EXPECT_EQ(frames, chip.frameWrites.load());
    EXPECT_GE(frames, 40u);
}

// Outputs chosen one after another while the timer's ticks run: each new one gets frames, and no tick
// is left on the old one when it is closed and freed (the sanitizer builds catch one that is).
TEST(DmxOutput, SwitchingOutputsWhileTheTimerRuns) {
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(ConverterOver(std::make_unique<FakeChip>()), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure());
    for (int round = 0; round < 10; ++round) {
        auto chip = std::make_unique<FakeChip>();
        chip->kind = round % 2 == 0 ? DmxOutputKind::Recorder : DmxOutputKind::Converter;
        FakeChip& next = *chip;
        ASSERT_TRUE(output.SwitchPreviewOutput(ConverterOver(std::move(chip))));
        EXPECT_EQ(output.Status().state, OutputState::Present);
        ASSERT_TRUE(WaitFor([&] { return next.frameWrites.load() >= 2; })) << "round " << round;
    }
    output.Close();
    EXPECT_TRUE(Polish(prompts.Messages()).empty());
}

}  // namespace
}  // namespace zeridud::test

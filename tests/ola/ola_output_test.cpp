#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "dmx/dmx_output.h"
#include "dmx/fake_chip.h"
#include "dmx/ola_device.h"
#include "dmx/output_choice.h"
#include "ola/ola_receiver.h"
#include "ola/olad_process.h"
#include "platform/scripted_prompts.h"
#include "wait_for.h"
#include "worded.h"

namespace zeridud::test {
namespace {

using namespace std::chrono_literals;

constexpr unsigned Universe = 3;

std::vector<uint8_t> Pattern(int shift) {
    std::vector<uint8_t> v(ChannelCount);
    for (int c = 0; c < ChannelCount; ++c) v[size_t(c)] = uint8_t(c * 5 + shift);
    return v;
}

void SetChannels(EditState& edit, const std::vector<uint8_t>& values) {
    auto lock = edit.Lock();
    std::copy(values.begin(), values.end(), lock.WorkingScene().channels.begin());
}

bool PollUntil(DmxOutput& output, OutputState state) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        output.Poll();
        if (output.Status().state == state) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

TEST(OlaOutput, OptionTable) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool ola;
        unsigned universe;
    };
    const Case cases[] = {
        {{"show.prj"}, true, false, 1},           {{"--output", "usb"}, true, false, 1},
        {{"--output", "ola"}, true, true, 1},     {{"--output=ola:7", "x"}, true, true, 7},
        {{"--output", "ola:0"}, false, false, 1}, {{"--output", "ola:x"}, false, false, 1},
        {{"--output", "dmx"}, false, false, 1},   {{"--output"}, false, false, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        OutputChoice choice;
        std::string error;
        EXPECT_EQ(TakeOutputOption(args, choice, error), c.ok) << c.args[0] << " " << error;
        if (!c.ok) continue;
        EXPECT_EQ(choice.ola, c.ola);
        EXPECT_EQ(choice.universe, c.universe);
        EXPECT_EQ(std::count(args.begin(), args.end(), "--output"), 0);
    }
}

// Preview frames from the core reach another client of the universe: every change, the 48 values in
// order and nothing above them; a transfer started meanwhile sends nothing through OLA.
TEST(OlaOutput, PreviewFramesReachAClientOfTheUniverse) {
    OladProcess olad;
    OlaReceiver receiver(olad.Port(), Universe);
    ASSERT_TRUE(WaitFor([&] { return receiver.Registered(); }));
    EditState edit;
    ScriptedPrompts prompts;
    FakeSource source;  // outlives the output, whose ticks may use it until Close
    DmxOutput output(std::make_unique<OlaDevice>(Universe, olad.Port()), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure()) << output.Device().LastError();
    EXPECT_EQ(Polish(OutputStatusText(output.Status())).rfind("OLA, universe 3: olad działa", 0), 0u);
    EXPECT_FALSE(output.CanTransfer().ready);

    for (int change = 1; change <= 20; ++change) {
        const auto values = Pattern(change);
        SetChannels(edit, values);
        ASSERT_TRUE(receiver.WaitFor([&](const std::vector<uint8_t>& got) { return got == values; }))
            << "change " << change << ": " << receiver.Last().size() << " slots";
    }

    // OLA cannot carry it: the transfer ends at the next break, and preview goes on.
    output.Writer().StartProgramming(source);
    ASSERT_TRUE(WaitFor([&] { return output.Writer().Snapshot().mode == OutputMode::Preview; }));
    const uint64_t handed = output.Device().Handed();
    ASSERT_TRUE(WaitFor([&] { return output.Device().Handed() >= handed + 3; }));
    output.Close();
    EXPECT_EQ(source.nextBlockCalls, 0);
    EXPECT_EQ(receiver.Last(), Pattern(20));  // the 513-byte frames never went out
    EXPECT_TRUE(Polish(prompts.Messages()).empty());
}

// olad dies mid-stream: the tick keeps its time, the loss is told once, and preview reaches the
// universe again through a new olad on the same port.
TEST(OlaOutput, SurvivesOladDyingAndComesBackWithANewOne) {
    auto olad = std::make_unique<OladProcess>();
    const uint16_t port = olad->Port();
    EditState edit;
    ScriptedPrompts prompts;
    DmxOutput output(std::make_unique<OlaDevice>(Universe, port), edit, prompts);
    output.StartTimer();
    output.BeginPreview();
    ASSERT_TRUE(output.OpenAndConfigure());
    SetChannels(edit, Pattern(1));
    std::this_thread::sleep_for(200ms);

    const uint64_t missedBefore = output.Writer().LateBreaks();
    olad->Stop();
    ASSERT_TRUE(PollUntil(output, OutputState::Lost)) << Polish(OutputStatusText(output.Status()));
    for (int second = 0; second < 3; ++second) {
        output.Poll();
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(output.Status().state, OutputState::Absent);
    EXPECT_NE(Polish(OutputStatusText(output.Status())).find("olad nie działa"), std::string::npos);
    // Generous: a tick that waited for the dead daemon would miss hundreds.
    EXPECT_LT(output.Writer().LateBreaks() - missedBefore, 20u);

    olad = std::make_unique<OladProcess>(port);
    OlaReceiver receiver(port, Universe);
    ASSERT_TRUE(PollUntil(output, OutputState::Present));
    SetChannels(edit, Pattern(9));
    EXPECT_TRUE(receiver.WaitFor([&](const std::vector<uint8_t>& got) { return got == Pattern(9); }));
    output.Close();
    ASSERT_EQ(Polish(prompts.Messages()).size(), 1u);
    EXPECT_EQ(Polish(prompts.Messages())[0].rfind("Utracono połączenie z olad (OLA, universe 3)", 0), 0u);
}

}  // namespace
}  // namespace zeridud::test

/*
 * Drives a ConverterDevice over a fake chip that records each driver call, then compares the
 * names, arguments and bytes of those calls with what the line needs. The fixture hands the chip
 * to the device and keeps a plain pointer to it for setting up failures and reading the record.
 * Tests open the device, send packets, wait until it is no longer busy, and mostly close it before
 * they look at the calls.
 */
#include "dmx/converter_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "dmx/fake_chip.h"
#include "wait_for.h"

namespace zeridud::test {
namespace {

std::vector<std::string> Names(const std::vector<DriverCall>& calls, size_t from = 0) {
    std::vector<std::string> names;
    for (size_t i = from; i < calls.size(); ++i) names.push_back(calls[i].name);
    return names;
}

// The six chip calls of one packet. Calls 0 and 1 make the break, 2 to 4 prepare the line again,
// and 5 writes the frame, so the frame of the second packet is call 11.
const std::vector<std::string> PacketCalls = {"set_divisor", "write",   "set_divisor",
                                              "clr_rts",     "clr_dtr", "write"};

// The device over a fake chip, with no waiting: each packet becomes its chip calls at once.
struct ConverterFixture : ::testing::Test {
    // Owned by the device, so it is valid only until Make replaces that device.
    FakeChip* chip = nullptr;
    std::unique_ptr<ConverterDevice> device;

    void SetUp() override { Make(ConverterDevice::LineTiming::None); }
    void Make(ConverterDevice::LineTiming timing) {
        auto owned = std::make_unique<FakeChip>();
        chip = owned.get();
        device = std::make_unique<ConverterDevice>(std::move(owned), timing);
    }
    // A failed ASSERT leaves only this helper: the test that called it goes on, with the failure
    // recorded.
    void Settle() {
        ASSERT_TRUE(WaitFor([&] { return !device->Busy(); }));
    }
    // Values rise by 5 from the seed and wrap at 256: seed 3 gives 3, 8, 13 and so on.
    // Neighbouring slots differ, so a frame shifted by one byte would not compare equal.
    std::vector<uint8_t> Slots(int count, int seed) {
        std::vector<uint8_t> slots(static_cast<size_t>(count));
        for (size_t i = 0; i < slots.size(); ++i)
            slots[i] = static_cast<uint8_t>(i * 5 + static_cast<size_t>(seed));
        return slots;
    }
};

TEST_F(ConverterFixture, OpenSetsTheLineUpInOrderWithItsValues) {
    ASSERT_EQ(device->Open(), DmxOk);
    ASSERT_EQ(Names(chip->calls), (std::vector<std::string>{"open", "clr_rts", "clr_dtr", "set_divisor",
                                                            "set_data_characteristics", "set_timeouts"}));
    EXPECT_EQ(chip->calls[0].args, (std::vector<uint32_t>{0}));
    // The divisor that frames use; each packet sets it again, since its break changes it.
    EXPECT_EQ(chip->calls[3].args, (std::vector<uint32_t>{12}));
    EXPECT_EQ(chip->calls[4].args, (std::vector<uint32_t>{8, 2, 0}));
    EXPECT_EQ(chip->calls[5].args, (std::vector<uint32_t>{100, 100}));
    EXPECT_TRUE(device->Capabilities().preview && device->Capabilities().program);
}

TEST_F(ConverterFixture, AFailedOpenTouchesNothingButOneClose) {
    chip->openStatus = DmxDeviceNotFound;
    chip->lastError = "no FTDI USB-serial device found";
    EXPECT_EQ(device->Open(), DmxDeviceNotFound);
    EXPECT_EQ(device->LastError(), "no FTDI USB-serial device found");
    // Fails only if the packet was accepted and is still pending. That nothing was written is
    // shown by the call list below, where the second Close adds no call either.
    EXPECT_FALSE(device->SendPreview(Slots(48, 1).data()) && device->Busy());
    device->Close();
    device->Close();
    EXPECT_EQ(Names(chip->calls), (std::vector<std::string>{"open", "close"}));
}

// Each packet is a break (one zero byte at divisor 140), then the frame at divisor 12 after RTS and
// DTR were cleared, in one write: 49 bytes for preview, 513 for programming.
TEST_F(ConverterFixture, EachPacketIsABreakThenItsFrameInOneWrite) {
    ASSERT_EQ(device->Open(), DmxOk);
    const size_t setup = chip->calls.size();
    const auto preview = Slots(48, 3);
    const auto block = Slots(512, 9);
    ASSERT_TRUE(device->SendPreview(preview.data()));
    Settle();
    ASSERT_TRUE(device->SendProgramming(0x55, block.data()));
    Settle();
    EXPECT_EQ(device->Handed(), 2u);
    EXPECT_EQ(device->Written(), 2u);
    EXPECT_EQ(device->Close(), DmxOk);

    std::vector<std::string> want = PacketCalls;
    want.insert(want.end(), PacketCalls.begin(), PacketCalls.end());
    want.push_back("close");
    ASSERT_EQ(Names(chip->calls, setup), want);
    // Points into the chip's call list, so it is taken after Close, when no further call can make
    // the list grow and move.
    const DriverCall* c = chip->calls.data() + setup;
    EXPECT_EQ(c[0].args, (std::vector<uint32_t>{140}));
    EXPECT_EQ(c[1].bytes, (std::vector<uint8_t>{0}));
    EXPECT_EQ(c[2].args, (std::vector<uint32_t>{12}));
    auto frameOf = [](uint8_t startCode, const std::vector<uint8_t>& slots) {
        std::vector<uint8_t> frame(slots.size() + 1);
        frame[0] = startCode;
        std::copy(slots.begin(), slots.end(), frame.begin() + 1);
        return frame;
    };
    // SendPreview takes no start code, so the device supplies the 0x00 itself; a programming
    // packet carries the one it was given.
    EXPECT_EQ(c[5].bytes, frameOf(0x00, preview));
    EXPECT_EQ(c[11].bytes, frameOf(0x55, block));
}

// A write the chip does not take (the closing frame, say) loses the device: that packet is not
// written, and nothing more reaches the chip.
TEST_F(ConverterFixture, AFailedWriteLosesTheDeviceAndNothingFollowsIt) {
    ASSERT_EQ(device->Open(), DmxOk);
    const auto block = Slots(512, 1);
    // Counts frames, not breaks: the first packet goes out whole and the second fails at its
    // frame.
    chip->failFrameWrite = 2;
    EXPECT_TRUE(device->SendProgramming(0x00, block.data()));
    EXPECT_FALSE(device->SendProgramming(0x00, block.data()));
    EXPECT_TRUE(device->Lost());
    EXPECT_FALSE(device->SendProgramming(0x00, block.data()));
    EXPECT_FALSE(device->SendPreview(block.data()));
    // The failed packet counts as handed but not as written; the two sends refused after the loss
    // count as neither.
    EXPECT_EQ(device->Handed(), 2u);
    EXPECT_EQ(device->Written(), 1u);
    EXPECT_FALSE(device->Busy());
    EXPECT_EQ(device->LastError(), "the converter did not take the data");
    EXPECT_EQ(chip->frameWrites.load(), 2u);
    EXPECT_NE(device->Close(), DmxOk);
}

// With the line's timing, the frame leaves at least one output tick after its break, as controllers
// have always seen it.
TEST_F(ConverterFixture, WithTheLinesTimingTheFrameFollowsItsBreakAfterATick) {
    Make(ConverterDevice::LineTiming::Real);
    ASSERT_EQ(device->Open(), DmxOk);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device->SendPreview(Slots(48, 2).data()));
    Settle();
    // Only a lower bound is checked, so a slow machine cannot fail the test. The time runs from
    // before the send until the device is idle, and so includes the gap between break and frame.
    EXPECT_GE(std::chrono::steady_clock::now() - start, ConverterDevice::FrameAfterBreak);
    device->Close();
}

}  // namespace
}  // namespace zeridud::test

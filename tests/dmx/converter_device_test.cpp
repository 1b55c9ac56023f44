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

const std::vector<std::string> PacketCalls = {"set_divisor", "write",   "set_divisor",
                                              "clr_rts",     "clr_dtr", "write"};

// The device over a fake chip, with no waiting: the writer thread turns packets into chip calls as
// fast as it can.
struct ConverterFixture : ::testing::Test {
    FakeChip* chip = nullptr;
    std::unique_ptr<ConverterDevice> device;

    void SetUp() override { Make(ConverterDevice::LineTiming::None); }
    void Make(ConverterDevice::LineTiming timing) {
        auto owned = std::make_unique<FakeChip>();
        chip = owned.get();
        device = std::make_unique<ConverterDevice>(std::move(owned), timing);
    }
    void Settle() {
        ASSERT_TRUE(WaitFor([&] { return !device->Busy(); }));
    }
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
    EXPECT_EQ(c[5].bytes, frameOf(0x00, preview));
    EXPECT_EQ(c[11].bytes, frameOf(0x55, block));
}

// A write the chip does not take (the closing frame, say) loses the device: that packet is not
// written, what was handed over after it is given up, and nothing more reaches the chip.
TEST_F(ConverterFixture, AFailedWriteLosesTheDeviceAndNothingFollowsIt) {
    ASSERT_EQ(device->Open(), DmxOk);
    chip->HoldWrites();
    const auto block = Slots(512, 1);
    for (int p = 0; p < 4; ++p) ASSERT_TRUE(device->SendProgramming(0x00, block.data()));
    chip->failFrameWrite = 2;
    chip->ReleaseWrites();
    Settle();
    EXPECT_TRUE(device->Lost());
    EXPECT_EQ(device->Handed(), 4u);
    EXPECT_EQ(device->Written(), 1u);
    EXPECT_EQ(device->LastError(), "the converter did not take the data");
    EXPECT_EQ(chip->frameWrites.load(), 2u);
    EXPECT_FALSE(device->SendProgramming(0x00, block.data()));
    EXPECT_NE(device->Close(), DmxOk);
}

// A write held for a while (a busy hub): the packets handed over wait in order, a packet that finds
// no room is refused rather than dropped later, and once the write completes every one goes out.
TEST_F(ConverterFixture, AHeldWriteKeepsThePacketsInOrder) {
    ASSERT_EQ(device->Open(), DmxOk);
    chip->HoldWrites();
    int taken = 0;
    for (int p = 0; p < 10; ++p)
        if (device->SendProgramming(static_cast<uint8_t>(p), Slots(512, p).data())) ++taken;
    ASSERT_TRUE(WaitFor([&] { return chip->heldWrites.load() > 0; }));
    EXPECT_LT(taken, 10);
    EXPECT_TRUE(device->Busy());
    chip->ReleaseWrites();
    Settle();
    EXPECT_EQ(device->Written(), static_cast<uint64_t>(taken));
    EXPECT_FALSE(device->Lost());
    device->Close();
    std::vector<int> startCodes;
    for (const auto& c : chip->calls)
        if (c.name == "write" && c.bytes.size() == 513) startCodes.push_back(c.bytes[0]);
    ASSERT_EQ(startCodes.size(), static_cast<size_t>(taken));
    for (int p = 0; p < taken; ++p) EXPECT_EQ(startCodes[static_cast<size_t>(p)], p);
}

// With the line's timing, the frame leaves at least one output tick after its break, as controllers
// have always seen it.
TEST_F(ConverterFixture, WithTheLinesTimingTheFrameFollowsItsBreakAfterATick) {
    Make(ConverterDevice::LineTiming::Real);
    ASSERT_EQ(device->Open(), DmxOk);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device->SendPreview(Slots(48, 2).data()));
    Settle();
    EXPECT_GE(std::chrono::steady_clock::now() - start, ConverterDevice::FrameAfterBreak);
    device->Close();
}

// With the line's timing the converter keeps the last preview frame on the line by itself, a frame
// every preview period, until another packet comes; a programming packet goes out once.
TEST_F(ConverterFixture, WithTheLinesTimingTheLastPreviewFrameStaysOnTheLine) {
    Make(ConverterDevice::LineTiming::Real);
    EXPECT_TRUE(device->Capabilities().holdsFrame);
    ASSERT_EQ(device->Open(), DmxOk);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device->SendPreview(Slots(48, 2).data()));
    ASSERT_TRUE(WaitFor([&] { return chip->frameWrites.load() >= 4; }));
    // Sleeps never end early, so this holds on a slow machine too.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3 * PreviewPeriod);
    ASSERT_TRUE(device->SendPreview(Slots(48, 3).data()));
    ASSERT_TRUE(WaitFor([&] { return chip->frameWrites.load() >= 7; }));
    ASSERT_TRUE(device->SendProgramming(0x55, Slots(512, 4).data()));
    Settle();
    const uint64_t afterTransfer = chip->frameWrites.load();
    std::this_thread::sleep_for(3 * PreviewPeriod);
    EXPECT_EQ(chip->frameWrites.load(), afterTransfer);
    EXPECT_EQ(device->Close(), DmxOk);
    EXPECT_EQ(device->Written(), 3u);

    std::vector<std::vector<uint8_t>> frames;
    for (const auto& c : chip->calls)
        if (c.name == "write" && c.bytes.size() > 1) frames.push_back(c.bytes);
    ASSERT_EQ(frames.size(), afterTransfer);
    auto packet = [](uint8_t startCode, std::vector<uint8_t> slots) {
        slots.insert(slots.begin(), startCode);
        return slots;
    };
    size_t i = 0;
    for (; i < frames.size() && frames[i] == packet(0, Slots(48, 2)); ++i) {
    }
    EXPECT_GE(i, 4u);
    const size_t firstKept = i;
    for (; i < frames.size() && frames[i] == packet(0, Slots(48, 3)); ++i) {
    }
    EXPECT_GE(i - firstKept, 3u);
    ASSERT_EQ(i, frames.size() - 1);
    EXPECT_EQ(frames.back(), packet(0x55, Slots(512, 4)));
}

}  // namespace
}  // namespace zeridud::test

#include "controller/transfer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "controller/programming_fixtures.h"
#include "dmx/fake_chip.h"
#include "platform/scripted_prompts.h"
#include "worded.h"

namespace zeridud {
namespace {

using namespace zeridud::testing;
using test::FakeDevice;
using Clock = std::chrono::steady_clock;

constexpr uint64_t PacketsOfATransfer = 11 + 248 + 1;

// A transfer over a device that writes at once, its ticks run here by hand: a whole transfer takes
// milliseconds. The fixture's clock moves 5 ms a tick, for the stall limit.
class TransferTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPrompts prompts;
    ProgrammingSession session{prompts, (dir / "fw.upg").string()};
    EditState edit;
    FakeDevice* device = nullptr;
    ManualTicker* ticker = nullptr;
    std::unique_ptr<DmxOutput> output;
    std::unique_ptr<Transfer> transfer;
    Clock::time_point now = Clock::now();
    int sceneCount = 0;

    void SetUp() override { Make(std::make_unique<FakeDevice>()); }
    void Make(std::unique_ptr<FakeDevice> made) {
        transfer.reset();
        device = made.get();
        auto manual = std::make_unique<ManualTicker>();
        ticker = manual.get();
        output = std::make_unique<DmxOutput>(std::move(made), edit, prompts, std::move(manual));
        output->StartTimer();
        output->BeginPreview();
        output->OpenAndConfigure();
        WriteBytes(dir / "fw.upg", MakeFirmwareFile(10, 3));
        edit.project = MakeProject(10, 1);
        const auto shown = session.Prepare(edit.project);
        ASSERT_TRUE(shown.startEnabled);
        sceneCount = shown.sceneCount;
        transfer = std::make_unique<Transfer>(session, *output);
    }
    // Ticks, polling the transfer every fourth one as the window's timer would, until it ends.
    const TransferProgress& Run(int maxTicks = 4000) {
        for (int t = 0; t < maxTicks && !transfer->Progress().Ended(); ++t) {
            ticker->Tick();
            now += std::chrono::milliseconds(5);
            if (t % 4 == 0) transfer->Poll(now);
        }
        return transfer->Poll(now);
    }
    std::vector<std::vector<uint8_t>> ProgrammingPackets() const {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& p : device->packets)
            if (p.programming) out.push_back(p.bytes);
        return out;
    }
};

// Done only once the device has written the closing frame: while that one write is held, the
// transfer says it is closing, however long the cycle has been back in preview.
TEST_F(TransferTest, DoneOnlyOnceTheClosingFrameIsWritten) {
    ASSERT_TRUE(transfer->CanStart().ready);
    ASSERT_TRUE(transfer->Start(sceneCount));
    EXPECT_FALSE(transfer->CanStart().ready);
    EXPECT_EQ(transfer->Progress().stage, TransferStage::Preparing);
    device->writeLimit = PacketsOfATransfer - 1;
    std::vector<TransferStage> stages;
    for (int t = 0; t < 2500; ++t) {  // the closing frame held for under a second
        ticker->Tick();
        now += std::chrono::milliseconds(5);
        const TransferStage stage = transfer->Poll(now).stage;
        if (stages.empty() || stages.back() != stage) stages.push_back(stage);
        if (t == 1000) {
            EXPECT_EQ(Polish(transfer->ProgressText()).find("%, pozostało"), 2u)
                << Polish(transfer->ProgressText());
        }
    }
    EXPECT_EQ(output->Writer().Snapshot().mode, OutputMode::Preview);
    EXPECT_EQ(stages, (std::vector<TransferStage>{TransferStage::Preamble, TransferStage::Blocks,
                                                  TransferStage::Closing}));
    EXPECT_EQ(transfer->Progress().blocksSent, 248);

    device->writeLimit = ~uint64_t{0};
    EXPECT_EQ(transfer->Poll(now).stage, TransferStage::Done);
    EXPECT_EQ(Polish(transfer->OutcomeMessage()),
              "Sterownik zaprogramowany: 14 scen (10 scen użytkownika + 4 sceny programu testowego).");
    EXPECT_TRUE(transfer->CanStart().ready);
    const auto packets = ProgrammingPackets();
    ASSERT_EQ(packets.size(), PacketsOfATransfer);
    EXPECT_EQ(packets.back(), std::vector<uint8_t>(513, 0));
}

// A write that fails anywhere (a preamble frame, a block, the closing frame) fails the transfer with
// the blocks that did go out; the cycle is back in preview and the output is taken up again.
TEST_F(TransferTest, AFailedWriteAnywhereFailsTheTransferWithTheBlocksSent) {
    struct Case {
        uint64_t packet;  // of the transfer, from 1
        int blocksSent;
    };
    const Case cases[] = {{3, 0}, {12, 0}, {62, 50}, {259, 247}, {260, 248}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packet);
        Make(std::make_unique<FakeDevice>());
        ticker->Tick(7);  // some preview first
        const uint64_t before = device->Handed();
        device->failPacket = before + c.packet;
        device->error = "the converter did not take the data";
        ASSERT_TRUE(transfer->Start(sceneCount));
        const TransferProgress& end = Run();
        EXPECT_EQ(end.stage, TransferStage::Failed);
        EXPECT_EQ(end.failure, TransferFailure::OutputLost);
        EXPECT_EQ(end.blocksSent, c.blocksSent);
        EXPECT_EQ(end.error, "the converter did not take the data");
        EXPECT_EQ(Polish(transfer->OutcomeMessage()),
                  "Utracono połączenie z konwerterem USB->DMX po wysłaniu " + std::to_string(c.blocksSent) +
                      " z 248 bloków.\nSterownik nie jest zaprogramowany.");
        EXPECT_EQ(output->Writer().Snapshot().mode, OutputMode::Preview);
        EXPECT_FALSE(transfer->CanStart().ready);

        // The supervision closes the lost converter, opens it again once it is back, and Start may go.
        output->Poll();
        device->failPacket = 0;
        output->Poll();
        EXPECT_EQ(output->Status().state, OutputState::Present);
        EXPECT_TRUE(transfer->CanStart().ready);
        const size_t packets = device->packets.size();
        ticker->Tick(10);
        EXPECT_EQ(device->packets.size(), packets + 2);
        EXPECT_FALSE(device->packets.back().programming);
    }
}

// A write held for 0.7 s (a busy hub): the transfer waits for it and ends whole, every block once, in
// order. One held past the stall limit fails the transfer.
TEST_F(TransferTest, AHeldWriteDelaysTheTransferAndAStalledOneFailsIt) {
    for (const int heldTicks : {140, 500}) {
        SCOPED_TRACE(heldTicks);
        Make(std::make_unique<FakeDevice>());
        ASSERT_TRUE(transfer->Start(sceneCount));
        for (int t = 0; t < 600; ++t) {
            ticker->Tick();
            now += std::chrono::milliseconds(5);
        }
        device->writeLimit = device->Handed() - 1;
        const size_t handed = device->packets.size();
        for (int t = 0; t < heldTicks; ++t) {
            ticker->Tick();
            now += std::chrono::milliseconds(5);
            if (t % 20 == 0) transfer->Poll(now);
        }
        EXPECT_EQ(device->packets.size(), handed);
        device->writeLimit = ~uint64_t{0};
        const TransferProgress& end = Run();
        if (heldTicks * 5 < 2000) {
            EXPECT_EQ(end.stage, TransferStage::Done);
            const auto packets = ProgrammingPackets();
            ASSERT_EQ(packets.size(), PacketsOfATransfer);
            // Block numbers 0..246, then 255: each block once, in order.
            for (size_t b = 11; b + 1 < packets.size(); ++b) {
                EXPECT_EQ(packets[b][17], b - 11 == 247 ? 255 : b - 11) << b;
            }
        } else {
            EXPECT_EQ(end.stage, TransferStage::Failed);
            EXPECT_EQ(end.failure, TransferFailure::Stalled);
            EXPECT_EQ(
                Polish(transfer->OutcomeMessage()).rfind("Konwerter USB->DMX przestał przyjmować dane", 0),
                0u);
            EXPECT_EQ(output->Writer().Snapshot().mode, OutputMode::Preview);
        }
    }
}

// The block the device still held when the stall was seen goes out afterwards: once the device has
// let go of it, the count says so, and the preview frames that follow never count as blocks.
TEST_F(TransferTest, TheBlockThatGoesOutAfterAStallIsCountedOnceTheDeviceSettles) {
    ASSERT_TRUE(transfer->Start(sceneCount));
    device->writeLimit = device->Handed() + 11 + 40;  // the preamble, 40 blocks, then the 41st held
    const TransferProgress& end = Run();
    ASSERT_EQ(end.stage, TransferStage::Failed);
    EXPECT_EQ(end.failure, TransferFailure::Stalled);
    EXPECT_EQ(end.blocksSent, 40);
    EXPECT_FALSE(transfer->Settled());

    device->writeLimit = ~uint64_t{0};
    ticker->Tick(100);  // preview again, written at once
    EXPECT_TRUE(transfer->Settled());
    EXPECT_EQ(transfer->Settle().blocksSent, 41);
    EXPECT_EQ(ProgrammingPackets().size(), 11u + 41u);
    EXPECT_GT(device->PreviewPackets(), 0u);
    EXPECT_NE(Polish(transfer->OutcomeMessage()).find("po wysłaniu 41 z 248 bloków"), std::string::npos)
        << Polish(transfer->OutcomeMessage());
}

TEST_F(TransferTest, StoppedByTheUserSendsNothingMore) {
    ASSERT_TRUE(transfer->Start(sceneCount));
    ticker->Tick(500);
    transfer->Stop();
    EXPECT_EQ(transfer->Progress().stage, TransferStage::Failed);
    EXPECT_EQ(transfer->Progress().failure, TransferFailure::Stopped);
    const size_t programming = ProgrammingPackets().size();
    ticker->Tick(500);
    EXPECT_EQ(ProgrammingPackets().size(), programming);
    EXPECT_EQ(Polish(transfer->OutcomeMessage()).rfind("Programowanie przerwane po wysłaniu ", 0), 0u);
}

// Preview through a device that cannot carry a transfer (OLA): the transfer goes through a converter
// opened for it, and preview goes back once it has ended.
TEST_F(TransferTest, APreviewOnlyOutputHandsTheTransferToAConverter) {
    auto ola = std::make_unique<FakeDevice>();
    ola->kind = DmxOutputKind::Ola;
    ola->capabilities = {.preview = true, .program = false, .reconnect = true};
    Make(std::move(ola));
    EXPECT_FALSE(transfer->CanStart().ready);
    FakeDevice* converter = nullptr;
    output->SetTransferDeviceFactory([&] {
        auto made = std::make_unique<FakeDevice>();
        made->kind = DmxOutputKind::Recorder;
        made->failPacket = 100;
        made->error = "trace write failed: No space left on device";
        converter = made.get();
        return made;
    });
    ASSERT_TRUE(transfer->CanStart().ready);
    ASSERT_TRUE(transfer->Start(sceneCount));
    const TransferProgress& end = Run();
    EXPECT_EQ(end.stage, TransferStage::Failed);
    EXPECT_EQ(end.blocksSent, 88);
    EXPECT_EQ(
        Polish(transfer->OutcomeMessage()),
        "Zapis wyjścia DMX do pliku  został przerwany po wysłaniu 88 z 248 bloków: trace write failed: No "
        "space left on device.\nSterownik nie jest zaprogramowany.");
    EXPECT_TRUE(std::none_of(device->packets.begin(), device->packets.end(),
                             [](const FakeDevice::Packet& p) { return p.programming; }));
    const size_t olaPackets = device->packets.size();
    ticker->Tick(10);
    EXPECT_EQ(device->packets.size(), olaPackets + 2);
}

}  // namespace
}  // namespace zeridud

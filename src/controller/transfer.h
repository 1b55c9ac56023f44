#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "controller/programming_session.h"
#include "controller/transfer_blocks.h"
#include "dmx/dmx_output.h"
#include "dmx/programming_source.h"
#include "model/change_feed.h"

namespace zeridud {

enum class TransferStage : uint8_t {
    Idle,       // none started yet
    Preparing,  // started; nothing has reached the device yet
    Preamble,   // preamble frames going out
    Blocks,     // blocks going out
    Closing,    // every block out, the closing frame not yet
    Done,       // everything reached the device
    Failed,
};

enum class TransferFailure : uint8_t {
    None,
    OutputLost,  // a write failed (unplugged, or the recording file could not be written)
    Stalled,     // the device took nothing for too long
    Stopped,     // the user stopped it, or the output was closed
};

// A transfer as the programming window and the command line follow it.
struct TransferProgress {
    TransferStage stage = TransferStage::Idle;
    int blocksSent = 0;  // blocks the device took whole, 0..248
    int sceneCount = 0;
    int testScenes = 0;  // of sceneCount, the test program's
    TransferFailure failure = TransferFailure::None;
    DmxOutputKind outputKind = DmxOutputKind::Converter;
    std::string outputTarget;
    std::string error;  // the device's own words about a failure

    bool Running() const;
    bool Ended() const { return stage == TransferStage::Done || stage == TransferStage::Failed; }
};

// The one owner of a controller transfer: it takes the session's blocks, the output's device and
// the writer's programming mode, follows what the device confirmed, and says how it ended. A
// transfer is done only when the device took the preamble, every block with its break, and the
// closing frame whole; any failure on the way is a failed transfer, with the number of blocks that
// did go out. Nothing is read from the controller, so this is all the technician will ever know.
//
// Start, Poll and Stop run on the user-interface thread; the block source on the writer's thread.
class Transfer : private ProgrammingSource, private SettledObserver {
public:
    static constexpr int BlockCount = TransferBlockCount;
    static constexpr auto BlockPeriod = std::chrono::milliseconds(45);  // one block every 9 ticks
    // No packet taken for this long while the device is busy: the device hangs.
    static constexpr auto StallLimit = std::chrono::seconds(2);

    // With a feed, every programming packet the device settles posts Transfer, on the device's thread.
    Transfer(ProgrammingSession& session, DmxOutput& output, ChangeFeed* feed = nullptr);
    ~Transfer() override;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    struct Readiness {
        bool ready = false;
        Report reason;  // for the user; empty while a transfer runs
    };
    Readiness CanStart() const;
    // Starts a transfer of what the session last prepared; `sceneCount` is what the end will report.
    // False, nothing sent, when it cannot start (the user was told where there is something to say).
    bool Start(int sceneCount);
    // Takes in what the device confirmed since the last call and settles the end.
    const TransferProgress& Poll(
        std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    const TransferProgress& Progress() const { return progress_; }
    // The user stops the transfer: no further packet goes out, and it ends as failed.
    void Stop();
    // After a failed transfer: the blocks the device took by now. A block handed over before the
    // failure may reach the line after it was seen, one more than Poll counted; the feed hears of
    // it when it settles. Once Settled (the device closed, lost, or past every block it was
    // handed) the count is final.
    const TransferProgress& Settle();
    bool Settled() const;

    // The share sent and the seconds left, while running.
    Report ProgressText() const;
    // How it ended, as the programming window tells it.
    Report OutcomeMessage() const;

private:
    static constexpr uint64_t NotBegun = std::numeric_limits<uint64_t>::max();

    void Begin(uint64_t packetsBefore) override;
    const uint8_t* NextBlock(bool& closing) override;
    void Fail(TransferFailure failure, const std::string& error);
    void PacketSettled() override;
    // The end, either way: the output takes preview up again, and the device stops telling once
    // nothing of the transfer is left in it.
    void End();
    // The output's device while it may still hold blocks of a failed transfer; null otherwise.
    DmxDevice* HoldingDevice() const;

    ProgrammingSession& session_;
    DmxOutput& output_;
    ChangeFeed* const feed_;
    DmxDevice* device_ = nullptr;  // from Start on
    // The writer's from Start to the end, made once so no transfer allocates.
    const std::unique_ptr<TransferBlocks> blocks_;
    std::atomic<uint64_t> packetsBefore_{NotBegun};
    std::atomic<uint32_t> blocksHanded_{0};  // blocks given to the device, the closing frame not counted
    TransferProgress progress_;
    uint64_t lastWritten_ = 0;
    std::chrono::steady_clock::time_point lastMove_{};
};

}  // namespace zeridud

#include "controller/transfer.h"

#include <algorithm>

namespace zeridud {

namespace {

// Blocks among the first `written` packets of the device, the preamble after packet `before`, at
// most `most`.
int BlocksIn(uint64_t written, uint64_t before, uint64_t most) {
    const uint64_t preambleEnd = before + OutputSchedule::PreambleFrames;
    return written <= preambleEnd
               ? 0
               : static_cast<int>(std::min({written - preambleEnd, most, uint64_t{TransferBlockCount}}));
}

}  // namespace

bool TransferProgress::Running() const { return stage != TransferStage::Idle && !Ended(); }

Transfer::Transfer(ProgrammingSession& session, DmxOutput& output, ChangeFeed* feed)
    : session_(session), output_(output), feed_(feed), blocks_(std::make_unique<TransferBlocks>()) {}

Transfer::~Transfer() {
    // The writer must not keep a source that is going away, nor the device an observer.
    output_.Writer().StopProgramming();
    if (progress_.Running()) End();
    if (DmxDevice* device = HoldingDevice()) device->ObserveSettled(nullptr);
}

void Transfer::End() {
    // A failed transfer's device may still let a block go: it tells when it does (see Settle).
    if (device_ != nullptr && Settled()) device_->ObserveSettled(nullptr);
    output_.EndTransfer();
}

void Transfer::PacketSettled() {
    if (feed_ != nullptr) feed_->Post(Changes::Of(Changes::Transfer));
}

Transfer::Readiness Transfer::CanStart() const {
    if (progress_.Running()) return {};
    if (!session_.StartEnabled()) return {false, session_.StartRefusal()};
    const auto output = output_.CanTransfer();
    return {output.ready, output.reason};
}

bool Transfer::Start(int sceneCount) {
    if (!CanStart().ready) return false;
    // From here on no tick builds from the blocks of an earlier transfer.
    output_.Writer().StopProgramming();
    if (!session_.LoadTransfer(*blocks_)) return false;
    DmxDevice* device = output_.BeginTransfer();
    if (device == nullptr) return false;
    device_ = device;
    packetsBefore_.store(NotBegun);
    blocksHanded_.store(0);
    progress_ = {};
    progress_.stage = TransferStage::Preparing;
    progress_.sceneCount = sceneCount;
    progress_.testScenes = std::clamp(session_.PreparedTestScenes(), 0, sceneCount);
    progress_.outputKind = device->Kind();
    progress_.outputTarget = device->Target();
    lastWritten_ = device->Written();
    lastMove_ = std::chrono::steady_clock::now();
    device->ObserveSettled(this);
    output_.Writer().StartProgramming(*this);
    return true;
}

const TransferProgress& Transfer::Poll(std::chrono::steady_clock::time_point now) {
    if (!progress_.Running()) return progress_;
    // Read in this order: a packet written before the loss, or before the device fell idle, is
    // already counted when Written() is read after it.
    const bool lost = device_->Lost();
    const bool programming = output_.Writer().Snapshot().mode == OutputMode::Programming;
    const bool busy = device_->Busy();
    const uint64_t written = device_->Written();

    const uint64_t before = packetsBefore_.load();
    if (before != NotBegun) {
        const uint64_t preambleEnd = before + OutputSchedule::PreambleFrames;
        const uint64_t closing = preambleEnd + BlockCount + 1;
        progress_.blocksSent = BlocksIn(written, before, BlockCount);
        if (written >= closing) {
            progress_.stage = TransferStage::Done;
            End();
            return progress_;
        }
        progress_.stage = written <= before                   ? TransferStage::Preparing
                          : written < preambleEnd             ? TransferStage::Preamble
                          : progress_.blocksSent < BlockCount ? TransferStage::Blocks
                                                              : TransferStage::Closing;
    }
    if (lost) {
        Fail(TransferFailure::OutputLost, device_->LastError());
    } else if (!programming && !busy) {
        // The writer left programming before the closing frame was taken: the output was closed.
        Fail(TransferFailure::Stopped, {});
    } else if (written != lastWritten_ || !busy) {
        lastWritten_ = written;
        lastMove_ = now;
    } else if (now - lastMove_ > StallLimit) {
        Fail(TransferFailure::Stalled, {});
    }
    return progress_;
}

DmxDevice* Transfer::HoldingDevice() const {
    // A transfer device of its own (a converter beside OLA's preview) was closed, and so settled,
    // when the transfer ended: it is gone now.
    if (progress_.stage != TransferStage::Failed || packetsBefore_.load() == NotBegun ||
        device_ != &output_.Device())
        return nullptr;
    return device_;
}

const TransferProgress& Transfer::Settle() {
    DmxDevice* device = HoldingDevice();
    if (device == nullptr) return progress_;
    // Written first: every block handed over before the packets it counts is in blocksHanded_ by
    // then. Packets are written in order, and the preview frames that follow the failure come after
    // the last block, so the blocks handed over bound what was written of them.
    const uint64_t written = device->Written();
    const int blocks = BlocksIn(written, packetsBefore_.load(), blocksHanded_.load());
    progress_.blocksSent = std::max(progress_.blocksSent, blocks);
    if (Settled()) device->ObserveSettled(nullptr);  // nothing more to hear of
    return progress_;
}

bool Transfer::Settled() const {
    const DmxDevice* device = HoldingDevice();
    return device == nullptr || device->Lost() || !device->Busy() ||
           device->Written() >= packetsBefore_.load() + OutputSchedule::PreambleFrames + blocksHanded_.load();
}

void Transfer::Stop() {
    if (progress_.Running()) Fail(TransferFailure::Stopped, {});
}

void Transfer::Fail(TransferFailure failure, const std::string& error) {
    progress_.stage = TransferStage::Failed;
    progress_.failure = failure;
    progress_.error = error;
    End();
}

void Transfer::Begin(uint64_t packetsBefore) { packetsBefore_.store(packetsBefore); }

const uint8_t* Transfer::NextBlock(bool& closing) {
    closing = blocks_->NextBlock();
    if (!closing) blocksHanded_.fetch_add(1, std::memory_order_relaxed);
    return blocks_->FramePayload.data();
}

Report Transfer::ProgressText() const {
    if (!progress_.Running()) return {};
    const int left = BlockCount - progress_.blocksSent;
    const auto seconds = (left * BlockPeriod.count() + 999) / 1000;
    return Say(Said::TransferProgress, {progress_.blocksSent * 100 / BlockCount, seconds});
}

Report Transfer::OutcomeMessage() const {
    if (progress_.stage == TransferStage::Done)
        return ProgrammedMessage(progress_.sceneCount - progress_.testScenes, progress_.testScenes);
    if (progress_.stage != TransferStage::Failed) return {};
    const Report sent = Say(Said::AfterBlocksSent, {progress_.blocksSent, BlockCount});
    Report what;
    switch (progress_.failure) {
        case TransferFailure::OutputLost:
            if (progress_.outputKind != DmxOutputKind::Recorder)
                what = Say(Said::ConverterLostDuringTransfer, {sent});
            else if (progress_.error.empty())
                what = Say(Said::RecordingCutOffDuringTransfer, {progress_.outputTarget, sent});
            else
                what = Say(Said::RecordingCutOffDuringTransferBecause,
                           {progress_.outputTarget, sent, progress_.error});
            break;
        case TransferFailure::Stalled:
            what = Say(Said::ConverterStalledDuringTransfer, {sent});
            break;
        case TransferFailure::Stopped:
        case TransferFailure::None:
            what = Say(Said::TransferStopped, {sent});
            break;
    }
    return SayLines({std::move(what), Say(Said::ControllerNotProgrammed)});
}

}  // namespace zeridud

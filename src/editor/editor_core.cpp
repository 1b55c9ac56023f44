/*
 * Wires the editor's services together, starts the DMX output when there is a device, and shuts it
 * all down in order. The state is given plain pointers to members of this object, so they are
 * registered on construction and withdrawn on destruction.
 */
#include "editor/editor_core.h"

namespace zeridud {

EditorCore::EditorCore(UiPrompts& prompts, std::string workingFile, std::unique_ptr<DmxDevice> device,
                       std::unique_ptr<Ticker> ticker, std::unique_ptr<Ticker> playbackClock)
    : state_(prompts, std::move(workingFile)),
      editor_(host_, std::move(playbackClock)),
      programming_(prompts) {
    state_.SetPlaybackControl(&playback_);
    state_.SetProgramEditsGuard(&editsGuard_);
    // Without a device output_ and transfer_ stay null, which is why the methods below test them.
    if (!device) return;
    output_ = std::make_unique<DmxOutput>(std::move(device), state_.edit, prompts, std::move(ticker));
    transfer_ = std::make_unique<Transfer>(programming_, *output_, &state_.edit.Feed());
    state_.SetOutputHold(&outputHold_);
    output_->StartTimer();
}

// state_ is declared first and so destroyed last; clearing its pointers keeps it from holding ones
// to members already gone.
EditorCore::~EditorCore() {
    Close();
    state_.SetOutputHold(nullptr);
    state_.SetProgramEditsGuard(nullptr);
    state_.SetPlaybackControl(nullptr);
}

void EditorCore::StartPreview() {
    if (!output_) return;
    output_->BeginPreview();
    output_->OpenAndConfigure();
}

void EditorCore::Close() {
    // The transfer works through the output, so it stops first.
    if (transfer_) transfer_->Stop();
    if (output_) output_->Close();
}

void EditorCore::OutputHoldControl::Hold() {
    if (core_.output_) core_.output_->Writer().Hold();
}

void EditorCore::OutputHoldControl::Resume() {
    if (core_.output_) core_.output_->Writer().Resume();
}

std::vector<uint32_t> EditorCore::Host::Swatches(const std::array<uint8_t, ChannelCount>& channels) {
    std::vector<uint32_t> colours;
    const Visualiser& viz = state_.viz;
    for (const auto& column : viz.Columns()) colours.push_back(viz.ColoursOf(column.panel, channels).colour);
    return colours;
}

}  // namespace zeridud

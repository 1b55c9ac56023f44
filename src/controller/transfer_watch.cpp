/*
 * Follows one transfer from polled output state and words its progress and its end. Started arms
 * the watch; Poll or Refused reports an end once and disarms it, then returns None. The last
 * position and scene count are kept after the end, because Message is built from them.
 */
#include "controller/transfer_watch.h"

namespace zeridud {

void TransferWatch::Started(int sceneCount) {
    // Start again during a transfer keeps watching the same one.
    if (!running_) position_ = 0;
    running_ = true;
    sceneCount_ = sceneCount;
}

TransferWatch::Event TransferWatch::Poll(int position, bool previewMode, bool converterLost) {
    if (!running_) return Event::None;
    // Zero is not stored: the output also shows it after the last block, and Message needs the
    // last count seen.
    if (position > 0) position_ = position;
    // Checked before completion, since a lost converter at position 0 in preview mode would
    // otherwise count as success.
    if (converterLost) {
        running_ = false;
        return Event::ConverterLost;
    }
    // The cycle goes back to preview by itself once the closing frame is out.
    if (previewMode && position == 0) {
        running_ = false;
        return Event::Completed;
    }
    return Event::None;
}

TransferWatch::Event TransferWatch::Refused() {
    if (!running_) return Event::None;
    running_ = false;
    return Event::Abandoned;
}

std::string TransferWatch::ProgressText() const {
    if (!running_) return {};
    const int left = BlockCount - position_;
    // Rounds up to whole seconds: at position 105, 143 blocks are left, 6435 ms, shown as 7 s
    // beside 42%.
    const int seconds = (left * BlockMs + 999) / 1000;
    return std::to_string(position_ * 100 / BlockCount) + "%, pozostało " + std::to_string(seconds) + " s";
}

std::string TransferWatch::Message(Event event) const {
    const std::string sent = std::to_string(position_) + " z " + std::to_string(BlockCount);
    switch (event) {
        case Event::Completed:
            return "Sterownik zaprogramowany: " + std::to_string(sceneCount_) + " scen.";
        case Event::ConverterLost:
            return "Utracono połączenie z konwerterem USB->DMX po wysłaniu " + sent +
                   " bloków.\nSterownik nie jest zaprogramowany.";
        case Event::Abandoned:
            return "Programowanie przerwane po wysłaniu " + sent +
                   " bloków: nowe dane nie mogą być wysłane.\nSterownik nie jest zaprogramowany.";
        case Event::None:
            break;
    }
    return {};
}

}  // namespace zeridud

#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "model/edit_state.h"
#include "model/show_model.h"

namespace zeridud {

// State of the preview playback. Every member is guarded by EditState's lock.
struct PlaybackState {
    int32_t remainingTicks = 0;                   // 25 ms ticks left in the current scene
    std::array<uint32_t, ChannelCount> levels{};  // value * 256
    uint32_t nextIndex = 0;
    Scene nextScene;
};

// One 25 ms tick of playback on the state `edit` holds the lock of. Consumes `startRequest`.
void PlaybackStep(EditLock& edit, PlaybackState& state, std::atomic<bool>& startRequest);

}  // namespace zeridud

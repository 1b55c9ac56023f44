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

    // While a fade runs, workingScene.channels hold levels between two scenes. They must never be
    // stored as a scene's own values, so the step remembers what it wrote and what the scene held.
    bool holdsPlayedLevels = false;
    std::array<uint8_t, ChannelCount> playedChannels{};
    std::array<uint8_t, ChannelCount> ownChannels{};
};

// One 25 ms tick of playback on `edit`; the caller holds edit's lock. Consumes `startRequest`.
// A program without scenes gets one back first (see RestoreSceneLocked).
void PlaybackStep(EditState& edit, PlaybackState& state, std::atomic<bool>& startRequest);

// `working` with every channel that still holds a played level replaced by `own`: what committing
// workingScene may store. Channels changed since (by the faders) are kept.
Scene SceneOwnValues(const Scene& working, const PlaybackState& state,
                     const std::array<uint8_t, ChannelCount>& own);

// Every editor operation needs a current scene. A program without scenes gets one, a copy of
// workingScene with time 20, and it becomes current and loaded; a current index past the end
// goes back to the first scene. Returns true when something was changed. Caller holds the lock.
bool RestoreSceneLocked(EditState& edit, PlaybackState& state);

}  // namespace zeridud

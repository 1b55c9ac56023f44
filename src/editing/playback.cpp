#include "editing/playback.h"

#include <algorithm>
#include <limits>

namespace zeridud {

namespace {

// A scene of time t lasts 2t ticks. Time 0 (only from a file) plays one tick, so the fade's divisor
// is never 0; a huge time from a file is held at the longest span the counter can count.
int32_t TicksOf(uint32_t time) {
    const uint64_t ticks = 2 * static_cast<uint64_t>(time);
    return static_cast<int32_t>(
        std::clamp<uint64_t>(ticks, 1, static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
}

void BeginScene(EditLock& edit, PlaybackState& state, const Scene& scene) {
    edit.WorkingScene() = scene;
    state.remainingTicks = TicksOf(scene.time);
    for (size_t i = 0; i < ChannelCount; ++i) state.levels[i] = scene.channels[i] * 256u;
    edit.Played().own = scene.channels;
    edit.Played().held = false;
}

}  // namespace

void PlaybackStep(EditLock& edit, PlaybackState& state, std::atomic<bool>& startRequest) {
    SceneList& scenes = edit.Scenes();
    Scene& working = edit.WorkingScene();
    if (startRequest.exchange(false)) {
        scenes.GoTo(0);
        BeginScene(edit, state, scenes[0]);
        return;
    }
    if (scenes.Count() <= 1) return;

    const size_t current = scenes.CurrentIndex();
    state.nextIndex = static_cast<uint32_t>(current + 1 < scenes.Count() ? current + 1 : 0);
    state.nextScene = scenes[state.nextIndex];

    if (working.fade == FadeOn) {
        const uint32_t ticks = static_cast<uint32_t>(std::max(state.remainingTicks, 1));
        for (size_t i = 0; i < ChannelCount; ++i) {
            const uint32_t target = state.nextScene.channels[i] * 256u;
            uint32_t& level = state.levels[i];
            if (level < target)
                level += (target - level) / ticks;
            else
                level -= (level - target) / ticks;
            working.channels[i] = static_cast<uint8_t>(level / 256);
        }
        edit.Played().levels = working.channels;
        edit.Played().held = true;
    }

    state.remainingTicks -= 1;
    if (state.remainingTicks < 1) {
        scenes.GoTo(state.nextIndex);
        BeginScene(edit, state, state.nextScene);
    }
}

}  // namespace zeridud

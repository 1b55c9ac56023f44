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

void BeginScene(EditState& edit, PlaybackState& state, const Scene& scene) {
    edit.workingScene = scene;
    state.remainingTicks = TicksOf(scene.time);
    for (int i = 0; i < ChannelCount; ++i) state.levels[i] = scene.channels[i] * 256u;
    state.ownChannels = scene.channels;
    state.holdsPlayedLevels = false;
}

}  // namespace

Scene SceneOwnValues(const Scene& working, const PlaybackState& state,
                     const std::array<uint8_t, ChannelCount>& own) {
    Scene scene = working;
    if (!state.holdsPlayedLevels) return scene;
    for (int i = 0; i < ChannelCount; ++i)
        if (scene.channels[i] == state.playedChannels[i]) scene.channels[i] = own[i];
    return scene;
}

bool RestoreSceneLocked(EditState& edit, PlaybackState& state) {
    if (edit.editScenes.empty()) {
        Scene scene = SceneOwnValues(edit.workingScene, state, state.ownChannels);
        scene.time = DefaultSceneTime;
        edit.editScenes.push_back(scene);
        edit.sceneIndex = 0;
        edit.workingScene = scene;
        if (edit.openedScenes.empty()) edit.openedScenes = edit.editScenes;
        state.holdsPlayedLevels = false;
        return true;
    }
    if (edit.sceneIndex >= edit.editScenes.size()) {
        edit.sceneIndex = 0;
        edit.workingScene = edit.editScenes.front();
        state.holdsPlayedLevels = false;
        return true;
    }
    return false;
}

void PlaybackStep(EditState& edit, PlaybackState& state, std::atomic<bool>& startRequest) {
    auto& scenes = edit.editScenes;
    const bool restored = RestoreSceneLocked(edit, state);
    if (startRequest.exchange(false) || restored) {
        edit.sceneIndex = 0;
        BeginScene(edit, state, scenes[0]);
        return;
    }
    if (scenes.size() <= 1) return;

    state.nextIndex = edit.sceneIndex + 1 < scenes.size() ? edit.sceneIndex + 1 : 0;
    state.nextScene = scenes[state.nextIndex];

    if (edit.workingScene.fade == FadeOn) {
        const uint32_t ticks = static_cast<uint32_t>(std::max(state.remainingTicks, 1));
        for (int i = 0; i < ChannelCount; ++i) {
            const uint32_t target = state.nextScene.channels[i] * 256u;
            uint32_t& level = state.levels[i];
            if (level < target)
                level += (target - level) / ticks;
            else
                level -= (level - target) / ticks;
            edit.workingScene.channels[i] = static_cast<uint8_t>(level / 256);
        }
        state.playedChannels = edit.workingScene.channels;
        state.holdsPlayedLevels = true;
    }

    state.remainingTicks -= 1;
    if (state.remainingTicks < 1) {
        edit.sceneIndex = state.nextIndex;
        BeginScene(edit, state, state.nextScene);
    }
}

}  // namespace zeridud

#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "model/change_feed.h"
#include "model/scene_list.h"
#include "model/show_model.h"

namespace zeridud {

// The live frame as the output's writer reads it: whoever changed it publishes it, and the output
// thread copies it without a lock and without waiting. A copy caught in the middle of a publish is
// refused, and the reader keeps the frame it had; the next frame carries the change.
class LiveFrameCell {
public:
    using Frame = std::array<uint8_t, ChannelCount>;

    // Callers are serialised (the edit lock). False, nothing done, when the frame is the one published.
    bool Publish(const Frame& frame);
    // False, `frame` untouched, when a publish was under way.
    bool TryRead(Frame& frame) const;

private:
    static constexpr size_t Words = ChannelCount / 8;
    std::atomic<uint32_t> version_{0};  // odd while a publish is under way
    std::array<std::atomic<uint64_t>, Words> words_{};
};

class EditState;

// While a fade plays, workingScene's channels hold levels between two scenes. They must never be
// stored as a scene's own values, so playback remembers what it wrote and what the scene held.
struct PlayedLevels {
    bool held = false;
    std::array<uint8_t, ChannelCount> levels{};  // as last written by playback
    std::array<uint8_t, ChannelCount> own{};     // of the scene being played

    // `working` with every channel that still holds a played level replaced by `own`: what may be
    // stored of it. Channels changed since (by the faders) are kept.
    Scene OwnValues(const Scene& working, const std::array<uint8_t, ChannelCount>& ownValues) const {
        Scene scene = working;
        if (!held) return scene;
        for (size_t i = 0; i < ChannelCount; ++i)
            if (scene.channels[i] == levels[i]) scene.channels[i] = ownValues[i];
        return scene;
    }
};

// The program editor's scenes that were not stored into the project.
struct ProgramEdits {
    int32_t program = 0;
    std::vector<Scene> scenes;
    uint32_t sceneIndex = 0;

    bool operator==(const ProgramEdits&) const = default;
};

// Holds the edit lock, and is the only way to the state that playback's thread shares with the
// user-interface thread; when it lets go, the live frame as it stands is published to the output.
class EditLock {
public:
    explicit EditLock(EditState& state);
    ~EditLock();
    EditLock(EditLock&& other) noexcept = default;
    EditLock& operator=(EditLock&&) = delete;
    void unlock();

    // The program's scenes.
    SceneList& Scenes();
    // The scene under edit: its channels are the live frame.
    Scene& WorkingScene();
    PlayedLevels& Played();
    // The program as it was opened; an empty one with the scene it gets back. Edits are what differs
    // from this and from the project.
    std::vector<Scene>& OpenedScenes();
    int32_t CurrentProgram() const;
    // Counts the projects read into the project; a history of edits belongs to one of them.
    uint64_t ProjectGeneration() const;
    void NewProjectRead();
    // Opens program slot p of the project for editing: its scenes are edited from the first on. A
    // slot without scenes gets one, a copy of the working scene with the default time.
    void SelectProgram(int32_t p);

private:
    EditState* state_;
    std::unique_lock<std::mutex> lock_;
};

// The project the main window owns and the edit state that the editor, the mixer, playback and the
// output's writer share. What playback's thread touches is private, reached through an EditLock or as a
// copy taken under one; the writer reads only the published live frame. The project itself is
// touched only on the user-interface thread.
class EditState {
public:
    Project project;

    EditLock Lock() { return EditLock(*this); }

    // What changed, for the views: an unlock that changed the live frame tells LiveFrame itself.
    ChangeFeed& Feed() { return feed_; }

    // Copy of the scenes, taken under a short lock.
    SceneList CopyOfScenes() { return Lock().Scenes(); }

    // Copies taken under a short lock.
    std::array<uint8_t, ChannelCount> LiveFrame() { return Lock().WorkingScene().channels; }
    Scene CopyOfWorkingScene() { return Lock().WorkingScene(); }
    int32_t CurrentProgram() { return Lock().CurrentProgram(); }
    // The writer's copy: the frame as last published, without a lock.
    bool TryReadPublishedFrame(LiveFrameCell::Frame& frame) const { return published_.TryRead(frame); }

private:
    friend class EditLock;
    int32_t currentProgram_ = 0;
    Scene workingScene_;
    PlayedLevels played_;
    std::vector<Scene> openedScenes_;
    uint64_t projectGeneration_ = 0;
    SceneList scenes_;

    ChangeFeed feed_;
    std::mutex mutex_;
    LiveFrameCell published_;
};

inline bool LiveFrameCell::Publish(const Frame& frame) {
    std::array<uint64_t, Words> words{};
    bool changed = false;
    for (size_t w = 0; w < Words; ++w) {
        for (size_t b = 0; b < 8; ++b) words[w] |= uint64_t{frame[w * 8 + b]} << (8 * b);
        // Only the publisher writes the words, so its own relaxed reads see them as they are.
        changed = changed || words[w] != words_[w].load(std::memory_order_relaxed);
    }
    if (!changed) return false;
    const uint32_t v = version_.load(std::memory_order_relaxed);
    version_.store(v + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t w = 0; w < Words; ++w) words_[w].store(words[w], std::memory_order_relaxed);
    version_.store(v + 2);
    return true;
}

inline bool LiveFrameCell::TryRead(Frame& frame) const {
    const uint32_t before = version_.load(std::memory_order_acquire);
    if (before & 1u) return false;
    std::array<uint64_t, Words> words;
    for (size_t w = 0; w < Words; ++w) words[w] = words_[w].load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (version_.load(std::memory_order_relaxed) != before) return false;
    for (size_t w = 0; w < Words; ++w)
        for (size_t b = 0; b < 8; ++b) frame[w * 8 + b] = static_cast<uint8_t>(words[w] >> (8 * b));
    return true;
}

inline EditLock::EditLock(EditState& state) : state_(&state), lock_(state.mutex_) {}

inline EditLock::~EditLock() { unlock(); }

inline SceneList& EditLock::Scenes() { return state_->scenes_; }
inline Scene& EditLock::WorkingScene() { return state_->workingScene_; }
inline PlayedLevels& EditLock::Played() { return state_->played_; }
inline std::vector<Scene>& EditLock::OpenedScenes() { return state_->openedScenes_; }
inline int32_t EditLock::CurrentProgram() const { return state_->currentProgram_; }
inline uint64_t EditLock::ProjectGeneration() const { return state_->projectGeneration_; }
inline void EditLock::NewProjectRead() { ++state_->projectGeneration_; }

inline void EditLock::SelectProgram(int32_t p) {
    EditState& s = *state_;
    s.currentProgram_ = p;
    Scene fallback = s.played_.OwnValues(s.workingScene_, s.played_.own);
    fallback.time = DefaultSceneTime;
    s.scenes_ = SceneList(s.project.programs[static_cast<size_t>(p)].scenes, fallback);
    s.openedScenes_ = s.scenes_.Scenes();
    s.workingScene_ = s.scenes_.Current();
    s.played_.held = false;
}

inline void EditLock::unlock() {
    if (!lock_.owns_lock()) return;
    const bool changed = state_->published_.Publish(state_->workingScene_.channels);
    lock_.unlock();
    if (!changed) return;
    state_->feed_.Tell(Changes::Of(Changes::LiveFrame));
}

}  // namespace zeridud

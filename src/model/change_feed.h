#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zeridud {

// What changed, so that each view redraws only that.
struct Changes {
    enum Kind : uint32_t {
        LiveFrame = 1u << 0,       // workingScene's channels: the frame on the lights
        Scenes = 1u << 1,          // scenes of the program under edit
        CurrentScene = 1u << 2,    // which scene is current, and the timeline's selection
        Selection = 1u << 3,       // the visualiser's selected groups
        Playback = 1u << 4,        // playing or stopped, and the scene being played
        EditorControls = 1u << 5,  // the copy range, paste, and the controls "Play" holds
        Project = 1u << 6,         // read, its name, whether it differs from its file
        Output = 1u << 7,          // the output's status
        Transfer = 1u << 8,        // a transfer's stage and progress
    };
    uint32_t kinds = 0;

    static Changes Of(uint32_t kinds) { return {kinds}; }
    bool Has(Kind kind) const { return (kinds & kind) != 0; }
    // Both together.
    void Merge(const Changes& other) { kinds |= other.kinds; }
};

// The core's changes to the views. Observers are told on the user-interface thread: at once for a
// change made there, and for a change made on another thread (playback's clock, the converter's
// writer) through one queued hand-over, which carries everything that came in before it ran. Observers run
// without any of the core's locks held.
class ChangeFeed {
public:
    using Observer = std::function<void(const Changes&)>;
    // Has DeliverPending run on the user-interface thread, later: a queued call into its event loop.
    // Called with the feed's lock held, so that SetHandOver(nullptr) waits for a call under way.
    using HandOver = std::function<void()>;

    // The thread that makes the feed is the user-interface thread.
    ChangeFeed() : uiThread_(std::this_thread::get_id()) {}
    ChangeFeed(const ChangeFeed&) = delete;
    ChangeFeed& operator=(const ChangeFeed&) = delete;

    // User-interface thread.
    size_t Observe(Observer observer);
    void StopObserving(size_t id);
    // Without one, changes from other threads wait for DeliverPending.
    void SetHandOver(HandOver handOver);

    // Any thread.
    void Tell(const Changes& changes);
    // Any thread, observers always told later through the hand-over: for a change seen where its
    // observers must not run, such as inside the output's tick.
    void Post(const Changes& changes);
    // User-interface thread: what other threads told since the last delivery.
    void DeliverPending();

private:
    void Notify(const Changes& changes);

    const std::thread::id uiThread_;
    std::vector<std::pair<size_t, Observer>> observers_;  // the user-interface thread's own
    size_t nextObserver_ = 1;
    std::mutex pendingMutex_;
    Changes pending_;             // guarded by pendingMutex_
    bool handOverAsked_ = false;  // guarded by pendingMutex_
    HandOver handOver_;           // guarded by pendingMutex_
};

}  // namespace zeridud

/*
 * Passes change flags to observers, directly on the user-interface thread and otherwise through a
 * merged set that DeliverPending empties. The mutex guards only that set and the hand-over, never
 * the observer list.
 */
#include "model/change_feed.h"

namespace zeridud {

size_t ChangeFeed::Observe(Observer observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    // Ids grow from 1 and are not reused, so an old id cannot remove a newer observer.
    return nextObserver_++;
}

void ChangeFeed::StopObserving(size_t id) {
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void ChangeFeed::SetHandOver(HandOver handOver) {
    std::lock_guard lock(pendingMutex_);
    handOver_ = std::move(handOver);
    // Lets the next Post ask the new hand-over even if the old one never delivered.
    handOverAsked_ = false;
}

void ChangeFeed::Tell(const Changes& changes) {
    if (changes.kinds == 0) return;
    if (std::this_thread::get_id() == uiThread_) {
        Notify(changes);
        return;
    }
    Post(changes);
}

void ChangeFeed::Post(const Changes& changes) {
    if (changes.kinds == 0) return;
    std::lock_guard lock(pendingMutex_);
    pending_.Merge(changes);
    // One hand-over at a time: what comes in before it runs goes with it.
    if (handOverAsked_ || !handOver_) return;
    handOverAsked_ = true;
    handOver_();
}

void ChangeFeed::DeliverPending() {
    Changes changes;
    {
        std::lock_guard lock(pendingMutex_);
        changes = pending_;
        pending_ = {};
        // Cleared under the lock that empties pending_, so a later Post asks again.
        handOverAsked_ = false;
    }
    // Runs unlocked, since an observer may call Post.
    if (changes.kinds != 0) Notify(changes);
}

void ChangeFeed::Notify(const Changes& changes) {
    // A copy: an observer may stop observing, or start, while it is told.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        // Skips an observer removed by an earlier one in this round.
        const bool still = std::any_of(observers_.begin(), observers_.end(),
                                       [id = id](const auto& o) { return o.first == id; });
        if (still) observer(changes);
    }
}

}  // namespace zeridud

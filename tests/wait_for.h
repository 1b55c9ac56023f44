#pragma once

#include <chrono>
#include <thread>

namespace zeridud::test {

// Waits for a condition that another thread (a running timer) brings about. The limit only keeps a
// broken build from hanging; it is not a timing requirement.
template <typename Pred>
bool WaitFor(Pred pred) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace zeridud::test

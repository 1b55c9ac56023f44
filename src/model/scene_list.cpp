/*
 * Edits a program's scenes together with the selection laid over them. scenes_ and selected_ run
 * in parallel, while current_ and anchor_ index both, so a method that changes the number or order
 * of scenes does that first and then rebuilds the flags and indices, through SelectOnly or by
 * filling a new block. Choose changes only the selection, and the removing and moving methods take
 * from it what they act on. Since at least one scene is selected at all times, they can use the
 * first and last selected index without a check for none.
 */
#include "model/scene_list.h"

#include <algorithm>

namespace zeridud {

namespace {

Scene BlankScene() {
    Scene scene;
    scene.time = DefaultSceneTime;
    return scene;
}

}  // namespace

SceneList::SceneList() : scenes_{BlankScene()}, selected_{true} {}

SceneList::SceneList(std::vector<Scene> scenes, const Scene& fallback) : scenes_(std::move(scenes)) {
    if (scenes_.empty()) scenes_.push_back(fallback);
    SelectOnly(0);
}

// Also restores one flag per scene after the list has grown or shrunk. The list must not be empty:
// size() - 1 would wrap around and the clamp would let any index through.
void SceneList::SelectOnly(size_t i) {
    selected_.assign(scenes_.size(), false);
    current_ = anchor_ = std::min(i, scenes_.size() - 1);
    selected_[current_] = true;
}

void SceneList::GoTo(size_t i) { SelectOnly(i); }

void SceneList::Choose(size_t i, Pick how) {
    i = std::min(i, scenes_.size() - 1);
    switch (how) {
        case Pick::Only:
            SelectOnly(i);
            return;
        case Pick::Toggle: {
            if (!selected_[i]) {
                selected_[i] = true;
                // A scene just added becomes the pivot for a later Range pick.
                current_ = anchor_ = i;
                return;
            }
            if (std::count(selected_.begin(), selected_.end(), true) == 1) return;  // never none
            selected_[i] = false;
            if (current_ == i) {
                // The nearest selected scene after it, else before it, takes over.
                size_t next = i;
                while (next < scenes_.size() && !selected_[next]) ++next;
                if (next == scenes_.size()) {
                    // Going backwards needs no lower bound, because the count above proved that
                    // another scene is selected. With 1 and 3 selected out of four and 3 taken
                    // away, the forward search ends at 4 and this one stops at 1.
                    next = i;
                    while (!selected_[next]) --next;
                }
                current_ = next;
            }
            anchor_ = current_;
            return;
        }
        // The anchor stays put, so successive range picks pivot on the same scene: with anchor 2,
        // picking 5 selects 2 to 5, and then picking 0 selects 0 to 2.
        case Pick::Range: {
            selected_.assign(scenes_.size(), false);
            const size_t from = std::min(anchor_, i);
            const size_t to = std::max(anchor_, i);
            std::fill(selected_.begin() + static_cast<std::ptrdiff_t>(from),
                      selected_.begin() + static_cast<std::ptrdiff_t>(to) + 1, true);
            current_ = i;
            return;
        }
    }
}

std::vector<size_t> SceneList::Selection() const {
    std::vector<size_t> picked;
    for (size_t i = 0; i < selected_.size(); ++i)
        if (selected_[i]) picked.push_back(i);
    return picked;
}

std::vector<Scene> SceneList::SelectedScenes() const {
    std::vector<Scene> picked;
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (selected_[i]) picked.push_back(scenes_[i]);
    return picked;
}

bool SceneList::AppendCopyOfCurrent() {
    if (Full()) return false;
    scenes_.push_back(scenes_[current_]);
    SelectOnly(scenes_.size() - 1);
    return true;
}

bool SceneList::InsertBeforeCurrent(const Scene& scene) {
    if (Full()) return false;
    scenes_.insert(scenes_.begin() + static_cast<std::ptrdiff_t>(current_), scene);
    // The insertion pushed the current scene one place back, so the index follows it.
    SelectOnly(current_ + 1);
    return true;
}

bool SceneList::PasteBeforeCurrent(const std::vector<Scene>& scenes) {
    size_t at = current_;
    bool pasted = false;
    for (const Scene& scene : scenes) {
        if (Full()) break;
        // `at` follows the original current scene as it is pushed back, which keeps the pasted
        // scenes in order: X and Y pasted into A B C at B give A X Y B C.
        if (at + 1 < scenes_.size())
            scenes_.insert(scenes_.begin() + static_cast<std::ptrdiff_t>(at), scene);
        else
            scenes_.push_back(scene);
        at += 1;
        pasted = true;
    }
    SelectOnly(scenes_.size() - 1);
    return pasted;
}

bool SceneList::InsertAfterCurrent(const std::vector<Scene>& scenes) {
    // A list read from a file may already exceed the limit, and the unsigned subtraction would
    // then wrap to a huge room. With 254 scenes and three to insert, n is 1.
    const size_t room = Full() ? 0 : MaxScenesPerProgram - scenes_.size();
    const size_t n = std::min(room, scenes.size());
    if (n == 0) return false;
    const auto at = static_cast<std::ptrdiff_t>(current_ + 1);
    scenes_.insert(scenes_.begin() + at, scenes.begin(), scenes.begin() + static_cast<std::ptrdiff_t>(n));
    selected_.assign(scenes_.size(), false);
    std::fill(selected_.begin() + at, selected_.begin() + at + static_cast<std::ptrdiff_t>(n), true);
    current_ = anchor_ = current_ + 1;
    return true;
}

bool SceneList::RemoveSelected() {
    const std::vector<size_t> picked = Selection();
    if (picked.size() == scenes_.size()) {
        if (scenes_.size() == 1) return false;
        scenes_.resize(1);
        SelectOnly(0);
        return true;
    }
    std::vector<Scene> kept;
    kept.reserve(scenes_.size() - picked.size());
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (!selected_[i]) kept.push_back(std::move(scenes_[i]));
    scenes_ = std::move(kept);
    // Nothing before the first removed index has moved, so that index now holds the next kept
    // scene. Removing 1 and 3 of five makes old scene 2 current; removing 3 and 4 leaves three,
    // and SelectOnly clamps 3 to 2.
    SelectOnly(picked.front());
    return true;
}

bool SceneList::MoveSelected(size_t before) {
    before = std::min(before, scenes_.size());
    // Scenes are copied, not moved out, because the early return below must leave scenes_ intact.
    std::vector<Scene> moved;
    std::vector<Scene> rest;
    size_t insertAt = 0;
    size_t currentInMoved = 0;
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (selected_[i]) {
            if (i == current_) currentInMoved = moved.size();
            moved.push_back(scenes_[i]);
        } else {
            // Counts only the scenes that stay, since `before` refers to the old list while
            // insertAt indexes `rest`. With B and D selected in A B C D E and `before` 4, insertAt
            // is 2 and the result is A C B D E.
            if (i < before) ++insertAt;
            rest.push_back(scenes_[i]);
        }
    }
    // Already in place: the selection is one block that starts where it would land.
    const std::vector<size_t> picked = Selection();
    if (picked.back() - picked.front() + 1 == picked.size() && picked.front() == insertAt) return false;
    rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(insertAt), moved.begin(), moved.end());
    scenes_ = std::move(rest);
    selected_.assign(scenes_.size(), false);
    std::fill(selected_.begin() + static_cast<std::ptrdiff_t>(insertAt),
              selected_.begin() + static_cast<std::ptrdiff_t>(insertAt + moved.size()), true);
    current_ = anchor_ = insertAt + currentInMoved;
    return true;
}

}  // namespace zeridud

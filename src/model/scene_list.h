#pragma once

#include <cstddef>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

// The scenes of the program being edited, in playing order, with the current scene and the
// scenes selected around it. The type keeps what every command relies on: there is always at
// least one scene, the current index is always one of them, and the current scene is always
// selected. The editor never grows a list past MaxScenesPerProgram; a list read from a file may
// hold more, and then nothing is added to it.
class SceneList {
public:
    // How a click picks a scene: alone, added or taken away (Ctrl), or as the range from the
    // anchor, the scene last picked alone or with Ctrl (Shift).
    enum class Pick { Only, Toggle, Range };

    // One blank scene of the default time.
    SceneList();
    // `scenes`, or `fallback` alone when there are none; the first scene is current.
    SceneList(std::vector<Scene> scenes, const Scene& fallback);

    size_t Count() const { return scenes_.size(); }
    const std::vector<Scene>& Scenes() const { return scenes_; }
    const Scene& operator[](size_t i) const { return scenes_[i]; }
    size_t CurrentIndex() const { return current_; }
    const Scene& Current() const { return scenes_[current_]; }
    Scene& Current() { return scenes_[current_]; }
    bool Full() const { return scenes_.size() >= MaxScenesPerProgram; }

    // Scene `i` (the last one when past the end) becomes current and the only one selected.
    void GoTo(size_t i);
    void Choose(size_t i, Pick how);
    bool IsSelected(size_t i) const { return i < selected_.size() && selected_[i]; }
    // Ascending.
    std::vector<size_t> Selection() const;
    std::vector<Scene> SelectedScenes() const;

    // Each of these says whether anything changed; the list stays valid either way.
    // A copy of the current scene at the end, made current.
    bool AppendCopyOfCurrent();
    // `scene` in front of the current one, which stays current.
    bool InsertBeforeCurrent(const Scene& scene);
    // The old paste: each scene goes in front of the current one while the current is not the
    // last, otherwise at the end; the last scene then becomes current.
    bool PasteBeforeCurrent(const std::vector<Scene>& scenes);
    // As many of `scenes` as fit, after the current scene; they become the selection and the
    // first of them current.
    bool InsertAfterCurrent(const std::vector<Scene>& scenes);
    // The selected scenes go, but never the last one left: with every scene selected, the first
    // stays. The scene after them (or the last) becomes current.
    bool RemoveSelected();
    // The selected scenes, in their order, move in front of the scene at `before` (Count() for the
    // end); they stay selected and the current scene moves with them.
    bool MoveSelected(size_t before);
    // Every scene, or with `selectedOnly` the selected ones, gets `change` applied.
    template <typename Change>
    void ForEach(bool selectedOnly, Change change) {
        for (size_t i = 0; i < scenes_.size(); ++i)
            if (!selectedOnly || selected_[i]) change(scenes_[i]);
    }

    bool operator==(const SceneList&) const = default;

private:
    void SelectOnly(size_t i);

    std::vector<Scene> scenes_;
    std::vector<bool> selected_;  // one per scene
    size_t current_ = 0;
    size_t anchor_ = 0;
};

}  // namespace zeridud

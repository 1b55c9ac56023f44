/*
 * Adapts the core's state and the main window to the interface the program editor calls. Questions
 * about data are answered from the state, requests to redraw go to the window, and marking the
 * project changed touches both. Only references are held, so the core and the window must outlive
 * this object.
 */
#pragma once

#include "editing/editor_host.h"
#include "ui/main_window/main_window.h"

namespace zeridud {

// The core and the main window in the role the program editor needs of them.
class MainWindowEditorHost : public EditorHost {
public:
    MainWindowEditorHost(EditorCore& core, MainWindow& window) : state_(core.State()), window_(window) {}

    EditState& Edit() override { return state_.edit; }
    UiPrompts& Prompts() override { return state_.Prompts(); }
    const std::string& WorkingFile() override { return state_.WorkingFile(); }
    void MarkProjectModified() override {
        state_.NoteProjectChanged();
        window_.UpdateTitle();
    }
    void RefreshVisualiser() override { window_.RefreshVisualiser(); }
    void RefreshFaders() override { window_.RefreshFaders(); }
    // Gives one colour for each visualiser column, in column order, so an index in the result is a
    // column index; without columns it is empty.
    std::vector<uint32_t> Swatches(const std::array<uint8_t, ChannelCount>& channels) override {
        std::vector<uint32_t> colours;
        const Visualiser& viz = state_.viz;
        for (const auto& column : viz.Columns())
            colours.push_back(viz.ColoursOf(column.panel, channels).colour);
        return colours;
    }

private:
    MainState& state_;
    MainWindow& window_;
};

}  // namespace zeridud

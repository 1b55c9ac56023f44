#pragma once

#include "editing/editor_host.h"
#include "ui/main_window/main_window.h"

namespace zeridud {

// The main window in the role the program editor needs of it.
class MainWindowEditorHost : public EditorHost {
public:
    explicit MainWindowEditorHost(MainWindow& window) : window_(window) {}

    EditState& Edit() override { return window_.state.edit; }
    UiPrompts& Prompts() override { return window_.state.Prompts(); }
    const std::string& WorkingFile() override { return window_.state.WorkingFile(); }
    void MarkProjectModified() override {
        window_.state.NoteProjectChanged();
        window_.UpdateTitle();
    }
    void RefreshVisualiser() override { window_.RefreshVisualiser(); }
    void RefreshFaders() override { window_.RefreshFaders(); }
    std::vector<uint32_t> Swatches(const std::array<uint8_t, ChannelCount>& channels) override {
        std::vector<uint32_t> colours;
        const Visualiser& viz = window_.state.viz;
        for (const auto& column : viz.Columns())
            colours.push_back(viz.ColoursOf(column.panel, channels).colour);
        return colours;
    }

private:
    MainWindow& window_;
};

}  // namespace zeridud

#pragma once

#include "main_window/t_form2.h"
#include "seq/editor_host.h"

namespace zeridud {

// The main window in the role the program editor needs of it.
class Form2EditorHost : public EditorHost {
public:
    explicit Form2EditorHost(TForm2& form) : form_(form) {}

    EditState& Edit() override { return form_.state.edit; }
    UiPrompts& Prompts() override { return form_.state.Prompts(); }
    const std::string& WorkingFile() override { return form_.state.WorkingFile(); }
    void MarkProjectModified() override {
        form_.state.projectModified = 1;
        form_.UpdateTitle();
    }
    void RefreshVisualiser() override { form_.RefreshVisualiser(); }
    void RefreshFaders() override { form_.RefreshFaders(); }

private:
    TForm2& form_;
};

}  // namespace zeridud

#pragma once

#include "platform/ui_prompts.h"

class QWidget;

namespace zeridud {

// The prompts answered by the user through Qt's dialogs.
class QtPrompts : public UiPrompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> AskOpenFile(const std::string& filter, const std::string& title = {}) override;
    std::optional<std::string> AskSaveFile(const std::string& filter) override;
    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void ShowErrorDialog(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    ChangedFileAnswer AskChangedOnDisk(const std::string& text) override;
    std::optional<uint32_t> AskColour(uint32_t initial) override;

private:
    QWidget* parent_;
};

}  // namespace zeridud

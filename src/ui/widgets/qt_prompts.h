/*
 * Puts the program's prompt interface on Qt dialogs; its overrides share one thing, the window the
 * dialogs open over.
 */
#pragma once

#include "platform/ui_prompts.h"

class QWidget;

namespace zeridud {

// The prompts answered by the user through Qt's dialogs.
class QtPrompts : public UiPrompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    // Counts from the next dialog on.
    void SetParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> AskOpenFile(const Report& filter, const Report& title = {}) override;
    std::optional<std::string> AskSaveFile(const Report& filter) override;
    void ShowMessageBox(const Report& text, const Report& caption) override;
    void ShowErrorDialog(const Report& text) override;
    bool AskYesNo(const Report& text) override;
    Answer AskYesNoCancel(const Report& text) override;
    ChangedFileAnswer AskChangedOnDisk(const Report& text) override;
    std::optional<uint32_t> AskColour(uint32_t initial) override;

private:
    // Not owned, and may be null; it must outlive its use here or be replaced through SetParent
    // first.
    QWidget* parent_;
};

}  // namespace zeridud

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/report.h"

namespace zeridud {

// Everything the core asks of the user goes through here, so that the windows answer with Qt's
// dialogs, the command-line tool from its arguments and the tests from a script. What is shown comes
// as reports, which each answerer words in its language; paths are UTF-8.
class UiPrompts {
public:
    virtual ~UiPrompts() = default;

    // File dialogs; `filter` is worded as "Description (*.ext)|*.ext". No value when cancelled.
    // Without a title the open dialog has the platform's own.
    virtual std::optional<std::string> AskOpenFile(const Report& filter, const Report& title = {}) = 0;
    virtual std::optional<std::string> AskSaveFile(const Report& filter) = 0;

    // The application's message box with an OK button and the given caption (the error caption for
    // failures).
    virtual void ShowMessageBox(const Report& text, const Report& caption) = 0;
    // The platform's message dialog of the error type with one OK button.
    virtual void ShowErrorDialog(const Report& text) = 0;
    // The confirmation dialog with Yes and No; true for Yes.
    virtual bool AskYesNo(const Report& text) = 0;
    // The question before work could be lost: yes, no, cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer AskYesNoCancel(const Report& text) = 0;
    // The question when a file to be stored changed on disk since this program read or wrote it.
    enum class ChangedFileAnswer { Overwrite, SaveAs, Reload, Cancel };
    virtual ChangedFileAnswer AskChangedOnDisk(const Report& text) = 0;
    // The colour dialog; colours are red + green * 256 + blue * 65536. No value when cancelled.
    virtual std::optional<uint32_t> AskColour(uint32_t initial) = 0;
};

}  // namespace zeridud

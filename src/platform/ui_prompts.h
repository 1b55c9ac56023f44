#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zeridud {

// Everything the core asks of the user goes through here, so that the windows answer with Qt's
// dialogs, the command-line tool from its arguments and the tests from a script. Texts are UTF-8.
class UiPrompts {
public:
    virtual ~UiPrompts() = default;

    // File dialogs; `filter` is written as "Description (*.ext)|*.ext". No value when cancelled.
    // Without a title the open dialog has the platform's own.
    virtual std::optional<std::string> AskOpenFile(const std::string& filter,
                                                   const std::string& title = {}) = 0;
    virtual std::optional<std::string> AskSaveFile(const std::string& filter) = 0;

    // The application's message box with an OK button and the given caption ("Error" for failures).
    virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;
    // The platform's message dialog of the error type with one OK button.
    virtual void ShowErrorDialog(const std::string& text) = 0;
    // The confirmation dialog with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // The question before work could be lost: Tak, Nie, Anuluj.
    enum class Answer { Yes, No, Cancel };
    virtual Answer AskYesNoCancel(const std::string& text) = 0;
    // The question when a file to be stored changed on disk since this program read or wrote it.
    enum class ChangedFileAnswer { Overwrite, SaveAs, Reload, Cancel };
    virtual ChangedFileAnswer AskChangedOnDisk(const std::string& text) = 0;
    // The colour dialog; colours are red + green * 256 + blue * 65536. No value when cancelled.
    virtual std::optional<uint32_t> AskColour(uint32_t initial) = 0;
};

}  // namespace zeridud

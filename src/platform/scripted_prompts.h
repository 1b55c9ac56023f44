#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_prompts.h"

namespace zeridud {

// Answers prompts from queues filled in advance and records what was shown. Used by the tests and by
// the command-line tool, which has no one to ask. An empty queue answers "cancel" / "No" / Cancel.
class ScriptedPrompts : public UiPrompts {
public:
    struct Shown {
        std::string kind;  // "open", "save", "message", "error", "question", "changed", "colour"
        Report text;       // filter, message text or question
        Report caption;    // of a message box; the title of an open dialog
    };

    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<bool> yesNoAnswers;
    std::deque<Answer> yesNoCancelAnswers;
    std::deque<std::optional<uint32_t>> colourAnswers;
    std::deque<ChangedFileAnswer> changedFileAnswers;
    std::vector<Shown> shown;

    std::optional<std::string> AskOpenFile(const Report& filter, const Report& title = {}) override {
        shown.push_back({"open", filter, title});
        return Pop(openAnswers);
    }
    std::optional<std::string> AskSaveFile(const Report& filter) override {
        shown.push_back({"save", filter, {}});
        return Pop(saveAnswers);
    }
    void ShowMessageBox(const Report& text, const Report& caption) override {
        shown.push_back({"message", text, caption});
    }
    void ShowErrorDialog(const Report& text) override { shown.push_back({"error", text, {}}); }
    bool AskYesNo(const Report& text) override {
        shown.push_back({"question", text, {}});
        if (yesNoAnswers.empty()) return false;
        bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    Answer AskYesNoCancel(const Report& text) override {
        shown.push_back({"question", text, {}});
        if (yesNoCancelAnswers.empty()) return Answer::Cancel;
        Answer answer = yesNoCancelAnswers.front();
        yesNoCancelAnswers.pop_front();
        return answer;
    }
    ChangedFileAnswer AskChangedOnDisk(const Report& text) override {
        shown.push_back({"changed", text, {}});
        if (changedFileAnswers.empty()) return ChangedFileAnswer::Cancel;
        const ChangedFileAnswer answer = changedFileAnswers.front();
        changedFileAnswers.pop_front();
        return answer;
    }
    std::optional<uint32_t> AskColour(uint32_t /*initial*/) override {
        shown.push_back({"colour", {}, {}});
        return Pop(colourAnswers);
    }

    // Messages shown so far (message boxes and error dialogs), in order.
    std::vector<Report> Messages() const {
        std::vector<Report> out;
        for (const auto& s : shown)
            if (s.kind == "message" || s.kind == "error") out.push_back(s.text);
        return out;
    }
    size_t Count(const std::string& kind) const {
        size_t n = 0;
        for (const auto& s : shown) n += s.kind == kind;
        return n;
    }

private:
    template <typename T>
    static std::optional<T> Pop(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace zeridud

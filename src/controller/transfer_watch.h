#pragma once

#include <string>

namespace zeridud {

// How a transfer the user started ended, as the programming window tells it: the controller
// acknowledges nothing, so what the editor says is all the technician will know.
class TransferWatch {
public:
    enum class Event { None, Completed, ConverterLost, Abandoned };

    static constexpr int BlockCount = 248;
    static constexpr int BlockMs = 45;  // one block every 9 ticks of 5 ms

    void Started(int sceneCount);
    bool Running() const { return running_; }

    // Polled on the user-interface thread with what the output shows: the progress position
    // (1..247 while blocks go out, 0 before the first and after the last), whether the output is
    // back in preview mode and whether the converter was lost.
    Event Poll(int position, bool previewMode, bool converterLost);
    // A showing of the window refused the new inputs: the running transfer was ended early.
    Event Refused();

    // "42%, pozostało 7 s" while running.
    std::string ProgressText() const;
    // The message for an event, in the words the window shows.
    std::string Message(Event event) const;

private:
    bool running_ = false;
    int sceneCount_ = 0;
    int position_ = 0;
};

}  // namespace zeridud

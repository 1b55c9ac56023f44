#pragma once

#include <QLabel>

#include "dmx/dmx_output.h"
#include "model/change_feed.h"

namespace zeridud {

// The main window's line about the DMX output (converter present, absent, lost, recording, OLA), as
// the output says it, redrawn when the feed tells of a new status; below it a warning, when there is
// one.
class OutputStatusLabel : public QLabel {
    Q_OBJECT
public:
    // `output` may be null: the window then runs without DMX output.
    OutputStatusLabel(DmxOutput* output, ChangeFeed& feed, QWidget* parent);
    ~OutputStatusLabel() override;

    void ShowStatus();
    // Lines in red below, for what the user must know of at once: one for the copy of the unsaved
    // work, one for the files (empty: none).
    enum class Warning { UnsavedWork, Files };
    void ShowWarning(Warning which, const QString& warning);
    // A line in the status's own colour for what the last command did (empty: none).
    void ShowNote(const QString& note);

private:
    DmxOutput* output_;
    ChangeFeed& feed_;
    size_t changesObserver_ = 0;
    QString warnings_[2];
    QString note_;
};

}  // namespace zeridud

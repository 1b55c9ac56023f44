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
    // A second line, in red, for a problem the user must know of at once (empty: none).
    void ShowWarning(const QString& warning);

private:
    DmxOutput* output_;
    ChangeFeed& feed_;
    size_t changesObserver_ = 0;
    QString warning_;
};

}  // namespace zeridud

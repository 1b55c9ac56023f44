#pragma once

#include <QLabel>

#include "dmx/dmx_output.h"
#include "model/change_feed.h"

namespace zeridud {

// The main window's line about the DMX output (converter present, absent, lost, recording, OLA), as
// the output says it, redrawn when the feed tells of a new status.
class OutputStatusLabel : public QLabel {
    Q_OBJECT
public:
    // `output` may be null: the window then runs without DMX output.
    OutputStatusLabel(DmxOutput* output, ChangeFeed& feed, QWidget* parent);
    ~OutputStatusLabel() override;

    void ShowStatus();

private:
    DmxOutput* output_;
    ChangeFeed& feed_;
    size_t changesObserver_ = 0;
};

}  // namespace zeridud

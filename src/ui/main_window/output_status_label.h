#pragma once

#include <QLabel>

#include "dmx/dmx_output.h"

namespace zeridud {

// The main window's line about the DMX output (converter present, absent, lost, recording, OLA), as
// the output says it.
class OutputStatusLabel : public QLabel {
    Q_OBJECT
public:
    // `output` may be null: the window then runs without DMX output.
    OutputStatusLabel(DmxOutput* output, QWidget* parent);

    void ShowStatus();

private:
    DmxOutput* output_;
};

}  // namespace zeridud

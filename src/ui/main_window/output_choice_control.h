#pragma once

#include <QComboBox>
#include <QSpinBox>
#include <QWidget>

#include "dmx/dmx_output.h"
#include "dmx/output_choice.h"

namespace zeridud {

// By the output status: where preview goes, the FTDI converter (or the recording file of
// --dmx-trace) or an OLA universe. A choice made here is kept in the user's settings and taken at the
// next start when the command line names no output. Programming always keeps the converter.
class OutputChoiceControl : public QWidget {
    Q_OBJECT
public:
    OutputChoiceControl(DmxOutput& output, const OutputChoice& current, QWidget* parent);

    const OutputChoice& Current() const { return current_; }
    // What the controls show becomes the output. A transfer under way keeps its output; the controls
    // then go back to what is in use.
    void Choose();
    // Off while a transfer runs; the status label's poll calls it.
    void FollowOutput();

private:
    void ShowCurrent();

    QComboBox* outputBox_;   // the converter (or the recording) and "OLA"
    QSpinBox* universeBox_;  // OLA's universe; shown with OLA

    DmxOutput& output_;
    OutputChoice current_;
};

// The choice kept by the control. False when none was kept or this build cannot use it.
bool RememberedOutputChoice(OutputChoice& choice);

}  // namespace zeridud

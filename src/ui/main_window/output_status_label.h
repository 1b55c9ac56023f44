#pragma once

#include <QLabel>
#include <QTimer>
#include <functional>

#include "dmx/dmx_output.h"

namespace zeridud {

// The main window's line about the DMX output (converter present, absent, lost, recording, OLA).
// Once a second it lets the output look for a lost or absent converter (on the user-interface
// thread, never in the tick) and shows what the core says.
class OutputStatusLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int PollMs = 1000;

    // `output` may be null: the window then runs without DMX output.
    OutputStatusLabel(DmxOutput* output, QWidget* parent);

    void Poll();
    void ShowStatus();

    // After every poll, for what follows the output's state.
    std::function<void()> OnPolled;

    QTimer* pollTimer;

private:
    DmxOutput* output_;
};

}  // namespace zeridud

#include "ui/main_window/output_status_label.h"

#include "ui/widgets/interface_font.h"

namespace zeridud {

OutputStatusLabel::OutputStatusLabel(DmxOutput* output, QWidget* parent)
    : QLabel(parent), pollTimer(new QTimer(this)), output_(output) {
    setFont(InterfaceFont(9));
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    setStyleSheet("color: #c8c8c8;");
    pollTimer->setInterval(PollMs);
    connect(pollTimer, &QTimer::timeout, this, &OutputStatusLabel::Poll);
    if (output_) {
        output_->OnStatusChanged = [this] { ShowStatus(); };
        pollTimer->start();
    }
    ShowStatus();
}

void OutputStatusLabel::Poll() {
    if (output_) output_->Poll();
    // Also when Poll saw no change: the priority is known only once the tick's thread has asked.
    ShowStatus();
    if (OnPolled) OnPolled();
}

void OutputStatusLabel::ShowStatus() {
    const OutputStatus status = output_ ? output_->Status() : OutputStatus{};
    setText(QString::fromStdString(OutputStatusText(status)));
    setToolTip(status.realTimeMissing ? QString::fromUtf8(NoRealTimeText) : QString());
}

}  // namespace zeridud

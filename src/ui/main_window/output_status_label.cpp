#include "ui/main_window/output_status_label.h"

#include "ui/widgets/interface_font.h"

namespace zeridud {

OutputStatusLabel::OutputStatusLabel(DmxOutput* output, QWidget* parent) : QLabel(parent), output_(output) {
    setFont(InterfaceFont(9));
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    setStyleSheet("color: #c8c8c8;");
    if (output_) output_->OnStatusChanged = [this] { ShowStatus(); };
    ShowStatus();
}

void OutputStatusLabel::ShowStatus() {
    const OutputStatus status = output_ ? output_->Status() : OutputStatus{};
    setText(QString::fromStdString(OutputStatusText(status)));
    setToolTip(status.realTimeMissing ? QString::fromUtf8(NoRealTimeText) : QString());
}

}  // namespace zeridud

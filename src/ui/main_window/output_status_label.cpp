#include "ui/main_window/output_status_label.h"

#include "ui/widgets/interface_font.h"

namespace zeridud {

OutputStatusLabel::OutputStatusLabel(DmxOutput* output, ChangeFeed& feed, QWidget* parent)
    : QLabel(parent), output_(output), feed_(feed) {
    setFont(InterfaceFont(9));
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    setStyleSheet("color: #c8c8c8;");
    // Told before any message about the output, so that the line behind the message already agrees.
    changesObserver_ = feed_.Observe([this](const Changes& changes) {
        if (changes.Has(Changes::Output)) ShowStatus();
    });
    ShowStatus();
}

OutputStatusLabel::~OutputStatusLabel() { feed_.StopObserving(changesObserver_); }

void OutputStatusLabel::ShowStatus() {
    const OutputStatus status = output_ ? output_->Status() : OutputStatus{};
    const QString text = QString::fromStdString(OutputStatusText(status));
    if (warning_.isEmpty()) {
        setTextFormat(Qt::PlainText);
        setText(text);
    } else {
        setTextFormat(Qt::RichText);
        setText(text.toHtmlEscaped() + "<br><span style=\"color: #ff7070;\">" + warning_.toHtmlEscaped() +
                "</span>");
    }
    setToolTip(status.realTimeMissing ? QString::fromUtf8(NoRealTimeText) : QString());
}

void OutputStatusLabel::ShowWarning(const QString& warning) {
    if (warning == warning_) return;
    warning_ = warning;
    ShowStatus();
}

}  // namespace zeridud

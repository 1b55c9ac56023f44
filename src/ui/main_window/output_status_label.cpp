/*
 * Composes one label from the output's status, an optional note and two possible warnings. A feed
 * message, a new note or a new warning all end in ShowStatus, which rebuilds the whole text from
 * the stored parts. The feed must outlive the label, because the destructor unsubscribes from it.
 */
#include "ui/main_window/output_status_label.h"

#include "ui/widgets/interface_font.h"
#include "ui/words/words.h"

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

// The observer captures `this`, so it has to be removed before the label is gone.
OutputStatusLabel::~OutputStatusLabel() { feed_.StopObserving(changesObserver_); }

void OutputStatusLabel::ShowStatus() {
    const OutputStatus status = output_ ? output_->Status() : OutputStatus{};
    const QString text = WordText(OutputStatusText(status));
    QString warned;
    if (!note_.isEmpty()) warned += "<br>" + note_.toHtmlEscaped();
    for (const QString& warning : warnings_)
        if (!warning.isEmpty())
            warned += "<br><span style=\"color: #ff7070;\">" + warning.toHtmlEscaped() + "</span>";
    // Extra lines need rich text for their breaks and colour. In that form each piece is escaped,
    // so a "<" or "&" in a file name shows as itself; a lone status stays plain and unescaped.
    setTextFormat(warned.isEmpty() ? Qt::PlainText : Qt::RichText);
    setText(warned.isEmpty() ? text : text.toHtmlEscaped() + warned);
    setToolTip(status.realTimeMissing
                   ? tr("bez priorytetu czasu rzeczywistego (ani SCHED_FIFO, ani RealtimeKit): przy "
                        "obciążonym komputerze odstępy ramek DMX mogą się wahać")
                   : QString());
}

void OutputStatusLabel::ShowNote(const QString& note) {
    if (note == note_) return;
    note_ = note;
    ShowStatus();
}

void OutputStatusLabel::ShowWarning(Warning which, const QString& warning) {
    // The enum's value is the index, UnsavedWork 0 and Files 1, so another kind of warning needs a
    // longer array.
    QString& kept = warnings_[static_cast<int>(which)];
    if (warning == kept) return;
    kept = warning;
    ShowStatus();
}

}  // namespace zeridud

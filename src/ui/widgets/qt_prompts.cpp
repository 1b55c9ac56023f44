/*
 * Answers the program's questions with modal Qt dialogs over the parent window. The texts passed
 * in are Reports, which WordText turns into the strings shown, and each method returns once its
 * dialog is closed. Dismissing a question is an answer too: no file, no colour, false or Cancel.
 * The questions with buttons of their own tell the answer by comparing clickedButton() with the
 * pointers from addButton().
 */
#include "ui/widgets/qt_prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "ui/words/words.h"

namespace zeridud {

namespace {

// "Pliki projektu (*.prj)|*.prj" -> "Pliki projektu (*.prj)"
QString QtFilter(const QString& filter) { return filter.section(u'|', 0, 0); }

// "Project files (*.prj)|*.prj" -> "prj"
QString DefaultSuffix(const QString& filter) {
    // The last pattern decides: "*.x;*.y" gives "y". Without "*." there is no suffix.
    const qsizetype dot = filter.lastIndexOf(QStringLiteral("*."));
    return dot < 0 ? QString() : filter.mid(dot + 2);
}

}  // namespace

std::optional<std::string> QtPrompts::AskOpenFile(const Report& filter, const Report& title) {
    QString name =
        QFileDialog::getOpenFileName(parent_, WordText(title), QString(), QtFilter(WordText(filter)));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtPrompts::AskSaveFile(const Report& filter) {
    const QString worded = WordText(filter);
    // The static getSaveFileName() takes no default suffix, so the dialog is built by hand.
    QFileDialog dialog(parent_, QString(), QString(), QtFilter(worded));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without one: "song" becomes "song.prj" under a "*.prj" filter.
    dialog.setDefaultSuffix(DefaultSuffix(worded));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtPrompts::ShowMessageBox(const Report& text, const Report& caption) {
    // The application's message box: the text and OK, no icon.
    QMessageBox box(QMessageBox::NoIcon, WordText(caption), WordText(text), QMessageBox::Ok, parent_);
    box.exec();
}

void QtPrompts::ShowErrorDialog(const Report& text) {
    QMessageBox::critical(parent_, WordText(Say(Said::ErrorCaption)), WordText(text));
}

bool QtPrompts::AskYesNo(const Report& text) {
    // Esc picks No here, so the result is true only for an explicit Yes.
    return QMessageBox::question(parent_, QCoreApplication::translate("Prompts", "Potwierdzenie"),
                                 WordText(text), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

UiPrompts::Answer QtPrompts::AskYesNoCancel(const Report& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("zeridud"), WordText(text), QMessageBox::NoButton,
                    parent_);
    // Own buttons, so that their labels come from the program's translations and not from Qt's.
    QPushButton* yes = box.addButton(QCoreApplication::translate("Prompts", "Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("Prompts", "Nie"), QMessageBox::NoRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Prompts", "Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Esc and the window's close button then count as a click on this one, which ends in
    // Answer::Cancel.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

UiPrompts::ChangedFileAnswer QtPrompts::AskChangedOnDisk(const Report& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Prompts", "Plik zmieniony na dysku"),
                    WordText(text), QMessageBox::NoButton, parent_);
    QPushButton* overwrite =
        box.addButton(QCoreApplication::translate("Prompts", "Nadpisz"), QMessageBox::DestructiveRole);
    QPushButton* saveAs =
        box.addButton(QCoreApplication::translate("Prompts", "Zapisz jako..."), QMessageBox::AcceptRole);
    QPushButton* reload =
        box.addButton(QCoreApplication::translate("Prompts", "Wczytaj z dysku"), QMessageBox::ResetRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Prompts", "Anuluj"), QMessageBox::RejectRole);
    // Nothing is lost by the default: the user's edits stay in memory and the file on disk stays too.
    box.setDefaultButton(saveAs);
    // Makes Esc end in the last return, never in Overwrite or Reload.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite) return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedFileAnswer::SaveAs;
    if (box.clickedButton() == reload) return ChangedFileAnswer::Reload;
    return ChangedFileAnswer::Cancel;
}

std::optional<uint32_t> QtPrompts::AskColour(uint32_t initial) {
    // Red sits in the lowest byte, and bits above the blue byte are dropped. Red 10, green 20,
    // blue 30 is 10 + 5120 + 1966080 = 1971210; the sum below packs the chosen colour the same
    // way.
    QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    QColor chosen = QColorDialog::getColor(start, parent_);
    // An invalid colour means the dialog was cancelled; black is valid and is returned as 0.
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<uint32_t>(chosen.red()) + static_cast<uint32_t>(chosen.green()) * 256u +
           static_cast<uint32_t>(chosen.blue()) * 65536u;
}

}  // namespace zeridud

#include "ui/widgets/qt_prompts.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace zeridud {

namespace {

// The fixed texts the core hands over: captions, the save question and the file filters. lupdate
// finds them here; Word looks each up in the translation at the moment it is shown.
[[maybe_unused]] constexpr const char* CoreTexts[] = {
    QT_TRANSLATE_NOOP("Prompts", "Error"),
    QT_TRANSLATE_NOOP("Prompts", "Do you want to save project?"),
    QT_TRANSLATE_NOOP("Prompts", "Project files (*.prj)"),
    QT_TRANSLATE_NOOP("Prompts", "Sequence files (*.seq)"),
    QT_TRANSLATE_NOOP("Prompts", "Firmware files (*.upg)"),
    // And the programming window's caption for a transfer that went well.
    QT_TRANSLATE_NOOP("Prompts", "Programowanie"),
};

// A text of the core in the editor's language; one the translation does not know stays as it is.
QString Word(const std::string& text) { return QCoreApplication::translate("Prompts", text.c_str()); }

// "Project files (*.prj)|*.prj" -> "Project files (*.prj)", in the editor's language
QString QtFilter(const std::string& filter) {
    const size_t bar = filter.find('|');
    return Word(bar == std::string::npos ? filter : filter.substr(0, bar));
}

// "Project files (*.prj)|*.prj" -> "prj"
QString DefaultSuffix(const std::string& filter) {
    QString f = QString::fromStdString(filter);
    const qsizetype dot = f.lastIndexOf("*.");
    return dot < 0 ? QString() : f.mid(dot + 2);
}

}  // namespace

std::optional<std::string> QtPrompts::AskOpenFile(const std::string& filter, const std::string& title) {
    QString name = QFileDialog::getOpenFileName(parent_, Word(title), QString(), QtFilter(filter));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtPrompts::AskSaveFile(const std::string& filter) {
    QFileDialog dialog(parent_, QString(), QString(), QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(DefaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void QtPrompts::ShowMessageBox(const std::string& text, const std::string& caption) {
    // The application's message box: the text and OK, no icon.
    QMessageBox box(QMessageBox::NoIcon, Word(caption), Word(text), QMessageBox::Ok, parent_);
    box.exec();
}

void QtPrompts::ShowErrorDialog(const std::string& text) {
    QMessageBox::critical(parent_, Word("Error"), Word(text));
}

bool QtPrompts::AskYesNo(const std::string& text) {
    return QMessageBox::question(parent_, QCoreApplication::translate("Prompts", "Potwierdzenie"), Word(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

UiPrompts::Answer QtPrompts::AskYesNoCancel(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("zeridud"), Word(text), QMessageBox::NoButton,
                    parent_);
    QPushButton* yes = box.addButton(QCoreApplication::translate("Prompts", "Tak"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("Prompts", "Nie"), QMessageBox::NoRole);
    QPushButton* cancel =
        box.addButton(QCoreApplication::translate("Prompts", "Anuluj"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return Answer::Yes;
    if (box.clickedButton() == no) return Answer::No;
    return Answer::Cancel;
}

UiPrompts::ChangedFileAnswer QtPrompts::AskChangedOnDisk(const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Prompts", "Plik zmieniony na dysku"),
                    Word(text), QMessageBox::NoButton, parent_);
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
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite) return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == saveAs) return ChangedFileAnswer::SaveAs;
    if (box.clickedButton() == reload) return ChangedFileAnswer::Reload;
    return ChangedFileAnswer::Cancel;
}

std::optional<uint32_t> QtPrompts::AskColour(uint32_t initial) {
    QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    QColor chosen = QColorDialog::getColor(start, parent_);
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<uint32_t>(chosen.red()) + static_cast<uint32_t>(chosen.green()) * 256u +
           static_cast<uint32_t>(chosen.blue()) * 65536u;
}

}  // namespace zeridud

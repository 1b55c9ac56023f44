#pragma once

#include <QString>
#include <string>

class QTranslator;

#include "platform/report.h"
#include "ui/words/language.h"

namespace zeridud {

// Our translation into `language`, built into the program and loaded once: reports are worded
// through it, and the editor installs the same one for its windows' texts. Null when it is missing.
QTranslator* Translation(Language language);

// The language reports are worded in from now on: the editor's, or English for the command-line
// tool. Polish until told otherwise.
void WordReportsIn(Language language);

// A report in words, through the translation of the language chosen: %1, %2, ... become its parts
// (each worded in its turn) and %n its count, in the count's own form.
QString WordText(const Report& report);
std::string Word(const Report& report);
// In a language of its own, whatever the rest of the program speaks: the command-line tool's English.
std::string Word(const Report& report, Language language);

}  // namespace zeridud

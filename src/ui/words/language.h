#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace zeridud {

// The editor's language: Polish, or English for installers who do not read Polish.
enum class Language { Polish, English };

// Takes "--lang pl|en" or "--lang=pl|en" out of a command line into `chosen` (left alone when the
// option is absent). False, with `error` for the user, when its value is missing or unknown.
bool TakeLanguageOption(std::vector<std::string>& args, std::optional<Language>& chosen, std::string& error);

// The first of the desktop's languages (QLocale::uiLanguages, most wanted first) that the editor
// speaks; Polish where none does.
Language LanguageOfDesktop(const QStringList& uiLanguages);

// The editor's texts and Qt's own (file and colour dialogs, Yes/No buttons) in `language`, replacing
// what an earlier call installed; Qt's are looked for in `qtDirectory` (by default Qt's translations
// folder). Dates and numbers follow the language too. False when Qt's own texts were not found: Qt
// then keeps its built-in English ones.
bool InstallTranslations(Language language, const QString& qtDirectory = {});

}  // namespace zeridud

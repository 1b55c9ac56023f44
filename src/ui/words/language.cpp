/*
 * Chooses the interface language and installs what speaks it. TakeLanguageOption reads the choice
 * from the command line, LanguageOfDesktop from a list of preferred languages. InstallTranslations
 * then sets the default locale, the wording of reports and the two translators; a repeated call
 * switches the language, since ReplaceOurs and ReplaceQts first take out the translator installed
 * before.
 */
#include "ui/words/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "ui/words/words.h"

namespace zeridud {

namespace {

// Ours lives as long as the program (see Translation); Qt's own is replaced when the language changes.
QTranslator* installedOurs = nullptr;
std::unique_ptr<QTranslator> installedQt;

void ReplaceOurs(QTranslator* translator) {
    if (installedOurs) QCoreApplication::removeTranslator(installedOurs);
    installedOurs = translator;
    if (installedOurs) QCoreApplication::installTranslator(installedOurs);
}

void ReplaceQts(std::unique_ptr<QTranslator> translator) {
    // Removed before the assignment below deletes it, so the application holds no pointer to a
    // dead translator.
    if (installedQt) QCoreApplication::removeTranslator(installedQt.get());
    installedQt = std::move(translator);
    if (installedQt) QCoreApplication::installTranslator(installedQt.get());
}

}  // namespace

// Takes out each option it understands, and the last one wins. On an error it stops there, with
// earlier options already removed and `chosen` already set.
bool TakeLanguageOption(std::vector<std::string>& args, std::optional<Language>& chosen, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        size_t taken = 1;
        if (args[i] == "--lang") {
            if (i + 1 >= args.size()) {
                error = "--lang needs a language: pl or en";
                return false;
            }
            value = args[i + 1];
            taken = 2;
        } else if (args[i].starts_with("--lang=")) {
            value = args[i].substr(7);
        } else {
            continue;
        }
        if (value == "pl") {
            chosen = Language::Polish;
        } else if (value == "en") {
            chosen = Language::English;
        } else {
            error = "--lang " + value + ": the editor speaks pl and en";
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i + taken));
        // The next argument has moved into this place: from {"a", "--lang", "en", "b"}, index 1
        // now holds "b". At index 0 the unsigned value wraps, and ++i brings it back to 0.
        --i;
    }
    return true;
}

Language LanguageOfDesktop(const QStringList& uiLanguages) {
    for (const QString& wanted : uiLanguages) {
        // A prefix test, so "pl-PL" counts; the first match wins, and {"de-DE", "en-GB"} gives
        // English.
        if (wanted.startsWith(QStringLiteral("pl"))) return Language::Polish;
        if (wanted.startsWith(QStringLiteral("en"))) return Language::English;
    }
    return Language::Polish;
}

bool InstallTranslations(Language language, const QString& qtDirectory) {
    const QLocale locale = language == Language::Polish ? QLocale(QLocale::Polish, QLocale::Poland)
                                                        : QLocale(QLocale::English, QLocale::UnitedKingdom);
    QLocale::setDefault(locale);
    WordReportsIn(language);
    ReplaceOurs(Translation(language));
    const QString folder =
        qtDirectory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : qtDirectory;
    auto qt = std::make_unique<QTranslator>();
    const bool found = qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder);
    // Passing null still removes the former Qt translator, so Qt's texts do not stay in the old
    // language.
    ReplaceQts(found ? std::move(qt) : nullptr);
    return found;
}

}  // namespace zeridud

#include "ui/widgets/polish_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zeridud {

bool InstallPolishQtTranslations(const QString& directory) {
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // Dates and numbers in the file dialog follow the language of the rest of the program.
    QLocale::setDefault(polish);
    const QString folder =
        directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace zeridud

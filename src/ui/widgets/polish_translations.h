#pragma once

#include <QString>

namespace zeridud {

// Qt's own texts (file and colour dialogs, Yes/No buttons) in Polish, from Qt's translations in
// `directory` (by default Qt's translations folder). Without them Qt keeps its built-in English texts;
// returns whether they were found.
bool InstallPolishQtTranslations(const QString& directory = {});

}  // namespace zeridud

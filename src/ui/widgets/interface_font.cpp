/*
 * Finds one installed font family for the interface, once per run, and builds fonts of it by pixel
 * size.
 */
#include "ui/widgets/interface_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace zeridud {

QFont InterfaceFont(int pixelSize, bool bold) {
    static const QString family = [] {
        for (const char* candidate : {"Tahoma", "DejaVu Sans Condensed", "DejaVu Sans"})
            if (QFontDatabase::hasFamily(candidate)) return QString(candidate);
        return QString();
    }();
    QFont f;
    // With none of the three installed, the application's default family stays.
    if (!family.isEmpty()) f.setFamily(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

}  // namespace zeridud

#pragma once

#include <QFont>

namespace zeridud {

// The windows' font: Tahoma where it is installed, otherwise a narrow sans font that has the Polish
// letters, so that captions sized for Tahoma still fit.
QFont InterfaceFont(int pixelSize, bool bold = false);

}  // namespace zeridud

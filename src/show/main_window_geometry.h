#pragma once

#include "show/visualiser.h"

namespace zeridud {

// Where the main window's resizable parts go for a client area of any size. At the default size
// they stand where the window's layout puts them; a larger window gives the extra width to the
// strip and the visualiser and the extra height to the visualiser, a smaller one takes height from
// the visualiser first and then from the faders, down to the minimum size.
struct MainWindowGeometry {
    static constexpr int DefaultWidth = 1153;
    static constexpr int DefaultHeight = 831;
    static constexpr int MinimumWidth = 640;
    static constexpr int MinimumHeight = 480;

    PanelBox versionLabel;
    PanelBox outputStatus;
    PanelBox outputChoice;  // under the status, at the right
    PanelBox programStrip;
    PanelBox visualiser;
    PanelBox mixer;
    int faderHeight = 0;  // the faders stand at the top of their 88 in the mixer, letters below

    static MainWindowGeometry For(int width, int height);
};

}  // namespace zeridud

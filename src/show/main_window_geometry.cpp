#include "show/main_window_geometry.h"

#include <algorithm>

namespace zeridud {

namespace {

constexpr int VisualiserTop = 154;
constexpr int VisualiserHeight = 146;
constexpr int MinimumVisualiserHeight = 100;  // the columns' colour panels still show under the names
constexpr int MixerGap = 6;
constexpr int FaderTop = 88;
constexpr int FaderHeight = 255;  // one pixel per value
constexpr int MinimumFaderHeight = 110;
constexpr int FaderLetters = 16;  // the R, G, B, W under the faders
constexpr int BottomMargin = 8;

}  // namespace

MainWindowGeometry MainWindowGeometry::For(int width, int height) {
    width = std::max(width, MinimumWidth);
    height = std::max(height, MinimumHeight);
    MainWindowGeometry g;
    g.versionLabel = {width - 41, 10, 34, 13};
    // The output status beside the buttons, or on the row of the strip's caption when that is narrow;
    // the output's choice under it at the right, above the strip.
    constexpr int ButtonsRight = 616;
    constexpr int ChoiceWidth = 250;
    g.outputChoice = {width - 7 - ChoiceWidth, 63, ChoiceWidth, 25};
    if (width - 7 - ButtonsRight >= 240)
        g.outputStatus = {ButtonsRight, 28, width - 7 - ButtonsRight, 30};
    else
        g.outputStatus = {60, 68, g.outputChoice.left - 8 - 60, 18};
    g.programStrip = {7, 90, width - 16, 54};

    const int mixerHeight = FaderTop + FaderHeight + FaderLetters;
    const int needed = VisualiserTop + VisualiserHeight + MixerGap + mixerHeight + BottomMargin;
    int visualiserHeight = VisualiserHeight;
    int faderHeight = FaderHeight;
    if (height > DefaultHeight) {
        visualiserHeight += height - DefaultHeight;
    } else if (height < needed) {
        int shortage = needed - height;
        const int fromVisualiser = std::min(shortage, VisualiserHeight - MinimumVisualiserHeight);
        visualiserHeight -= fromVisualiser;
        shortage -= fromVisualiser;
        faderHeight = std::max(MinimumFaderHeight, FaderHeight - shortage);
    }
    g.visualiser = {7, VisualiserTop, width - 18, visualiserHeight};
    g.faderHeight = faderHeight;
    g.mixer = {7, VisualiserTop + visualiserHeight + MixerGap, 216, FaderTop + faderHeight + FaderLetters};
    return g;
}

}  // namespace zeridud

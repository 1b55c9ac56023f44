#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/show_model.h"
#include "show/visualiser.h"

namespace zeridud {

enum MixerFader : int { FaderRed = 0, FaderGreen = 1, FaderBlue = 2, FaderWhite = 3 };

// Writes the position of `fader`, the one that moved, into its own channel of every fixture of every
// selected group that has one (the white fader: an RGBW fixture's white, a Suwak's only channel);
// every other channel stays as it is, so groups of different colours keep them.
void ApplyFaders(int fader, const std::array<uint8_t, 4>& positions, const Visualiser& visualiser,
                 std::array<uint8_t, ChannelCount>& channels);

// Whether the white fader reaches any channel of the selected groups: true when one of their fixtures
// has a white channel (RGBW) or is a Suwak, whose single channel the white fader sets, inside the
// frame. For a selection of RGB fixtures only it writes nothing.
bool WhiteFaderDrivesSelection(const Visualiser& visualiser);

// A colour picked in the colour dialog (red + green * 256 + blue * 65536): the fader positions it
// gives, the white fader kept at `white`, written into every selected group at once. Written even
// when the faders already stood at that colour: they show only the last selected group, and the
// user means the colour for all of them.
std::array<uint8_t, 4> ApplyPickedColour(uint32_t colour, uint8_t white, const Visualiser& visualiser,
                                         std::array<uint8_t, ChannelCount>& channels);

// What the mixer shows for one panel number (ShowPanelValues).
struct PanelValues {
    enum class Kind { Hide, Unchanged, Colour, Slider };
    Kind kind = Kind::Unchanged;
    uint8_t red = 0, green = 0, blue = 0, white = 0;
    bool setColour = false;  // red, green, blue and colourPanel are set
    bool setWhite = false;   // white and whitePanel are set
    std::u16string name;     // the fixture's, for one group
    std::string groups;      // "1, 3, 4" for several groups, empty for one
    // Per fader: the selected groups hold different levels in its channel.
    std::array<bool, 4> differ{};
};
PanelValues PanelValuesFor(int32_t panel, const Visualiser& visualiser,
                           const std::array<uint8_t, ChannelCount>& channels);
// What the mixer shows for the selection: the last selected group's levels, the caption naming
// every group, and which faders' channels differ between the groups.
PanelValues SelectionValues(const Visualiser& visualiser, const std::array<uint8_t, ChannelCount>& channels);

}  // namespace zeridud

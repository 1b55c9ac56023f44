/*
 * Translates between mixer faders and the bytes of the channel frame, in both directions. A
 * selection is widened from panels to all fixtures that share a vizIndex, and FaderChannel decides
 * which channel a fader has in each of them. Writing, the white fader test and the comparison
 * between groups all use that same mapping, so a new fixture type has to be added there as well as
 * in PanelValuesFor.
 */
#include "show/colour_mixer.h"

#include <optional>

namespace zeridud {

namespace {

// Indexes outside the frame are dropped, so a fixture that runs past the end is written in part:
// with red on the last channel, green and blue are ignored.
void SetChannel(std::array<uint8_t, ChannelCount>& channels, int64_t index, uint8_t value) {
    if (index >= 0 && index < ChannelCount) channels[static_cast<size_t>(index)] = value;
}

}  // namespace

namespace {

// The channel of fixture `d` that `fader` drives, or -1.
int64_t FaderChannel(const Fixture& d, int fader) {
    // Start addresses count from 1 and the frame from 0. An RGBW fixture at address 10 has red,
    // green, blue and white at 9, 10, 11 and 12; a Dimmer there has only 9.
    const int64_t o = static_cast<int64_t>(d.startAddress) - 1;
    const bool colourFixture = d.deviceType == RGB || d.deviceType == RGBW;
    if (colourFixture && fader >= FaderRed && fader <= FaderBlue) return o + fader;
    if (d.deviceType == RGBW && fader == FaderWhite) return o + 3;
    if (d.deviceType == Dimmer && fader == FaderWhite) return o;
    return -1;
}

// Visits each fixture of the selected groups; a panel without a fixture is skipped. Should two
// panels lead to the same group, its fixtures are visited twice, so visitors must tolerate
// repeats.
template <typename Visit>
void ForSelectedFixtures(const Visualiser& visualiser, Visit&& visit) {
    for (int32_t panel : visualiser.selectedPanels) {
        const Fixture* lead = visualiser.PanelFixture(panel);
        if (!lead) continue;
        for (const auto& d : visualiser.vizDevices)
            if (d.vizIndex == lead->vizIndex) visit(d);
    }
}

}  // namespace

void ApplyFaders(int fader, const std::array<uint8_t, 4>& positions, const Visualiser& visualiser,
                 std::array<uint8_t, ChannelCount>& channels) {
    ForSelectedFixtures(visualiser, [&](const Fixture& d) {
        // The position is looked up only after a channel was found, which also keeps a fader
        // number outside 0 to 3 from indexing the array.
        if (const int64_t channel = FaderChannel(d, fader); channel >= 0)
            SetChannel(channels, channel, positions[static_cast<size_t>(fader)]);
    });
}

bool WhiteFaderDrivesSelection(const Visualiser& visualiser) {
    bool drives = false;
    ForSelectedFixtures(visualiser, [&](const Fixture& d) {
        const int64_t white = FaderChannel(d, FaderWhite);
        // Applies the same bounds as SetChannel, so the answer matches what ApplyFaders would
        // really write.
        drives = drives || (white >= 0 && white < ChannelCount);
    });
    return drives;
}

std::array<uint8_t, 4> ApplyPickedColour(uint32_t colour, uint8_t white, const Visualiser& visualiser,
                                         std::array<uint8_t, ChannelCount>& channels) {
    // For example 1971210 splits into red 10, green 20 and blue 30. White is only passed through
    // to the result; the loop below does not write it.
    const std::array<uint8_t, 4> positions = {static_cast<uint8_t>(colour % 256),
                                              static_cast<uint8_t>(colour / 256 % 256),
                                              static_cast<uint8_t>(colour / 65536 % 256), white};
    for (int fader : {FaderRed, FaderGreen, FaderBlue}) ApplyFaders(fader, positions, visualiser, channels);
    return positions;
}

PanelValues PanelValuesFor(int32_t panel, const Visualiser& visualiser,
                           const std::array<uint8_t, ChannelCount>& channels) {
    PanelValues v;
    if (panel == -1) {
        v.kind = PanelValues::Kind::Hide;
        return v;
    }
    const Fixture* fixture = visualiser.PanelFixture(panel);
    if (!fixture) return v;
    int64_t o = static_cast<int64_t>(fixture->startAddress) - 1;
    v.name = fixture->name;
    switch (fixture->deviceType) {
        case RGBW:
            // RGBW adds its white level, then falls through to share the colour part with RGB.
            v.white = FrameChannel(channels, o + 3);
            v.setWhite = true;
            [[fallthrough]];
        case RGB:
            v.kind = PanelValues::Kind::Colour;
            v.red = FrameChannel(channels, o);
            v.green = FrameChannel(channels, o + 1);
            v.blue = FrameChannel(channels, o + 2);
            v.setColour = true;
            break;
        case Dimmer:
            v.kind = PanelValues::Kind::Slider;
            v.white = FrameChannel(channels, o);
            v.setWhite = true;
            break;
        default:
            // A type code from a file that the mixer cannot drive: only its name is shown.
            v.kind = PanelValues::Kind::Colour;
            break;
    }
    return v;
}

PanelValues SelectionValues(const Visualiser& visualiser, const std::array<uint8_t, ChannelCount>& channels) {
    const auto& selected = visualiser.selectedPanels;
    // The last panel selected supplies the levels; an empty selection becomes -1, which hides the
    // mixer.
    PanelValues v = PanelValuesFor(selected.empty() ? -1 : selected.back(), visualiser, channels);
    if (selected.size() < 2) return v;
    v.groups = visualiser.SelectedGroupsList();
    for (int fader = FaderRed; fader <= FaderWhite; ++fader) {
        // Each fader is compared with the first fixture that has a channel for it. Levels 200, 200
        // and 90 mark it as differing; fixtures lacking that channel do not count.
        std::optional<uint8_t> first;
        ForSelectedFixtures(visualiser, [&](const Fixture& d) {
            const int64_t channel = FaderChannel(d, fader);
            if (channel < 0) return;
            const uint8_t level = FrameChannel(channels, channel);
            if (!first) first = level;
            if (level != *first) v.differ[static_cast<size_t>(fader)] = true;
        });
    }
    return v;
}

}  // namespace zeridud

#include "show/colour_mixer.h"

namespace zeridud {

namespace {

void SetChannel(std::array<uint8_t, ChannelCount>& channels, int64_t index, uint8_t value) {
    if (index >= 0 && index < ChannelCount) channels[static_cast<size_t>(index)] = value;
}

}  // namespace

void ApplyFaders(int fader, const std::array<uint8_t, 4>& positions, const Visualiser& visualiser,
                 std::array<uint8_t, ChannelCount>& channels) {
    const uint8_t r = positions[FaderRed];
    const uint8_t g = positions[FaderGreen];
    const uint8_t b = positions[FaderBlue];
    const uint8_t w = positions[FaderWhite];
    for (int32_t panel : visualiser.selectedPanels) {
        const Fixture* lead = visualiser.PanelFixture(panel);
        if (!lead) continue;
        for (const auto& d : visualiser.vizDevices) {
            if (d.vizIndex != lead->vizIndex) continue;
            int64_t o = static_cast<int64_t>(d.startAddress) - 1;
            bool colourFixture = d.deviceType == RGB || d.deviceType == RGBW;
            if (colourFixture && fader >= FaderRed && fader <= FaderBlue) {
                SetChannel(channels, o, r);
                SetChannel(channels, o + 1, g);
                SetChannel(channels, o + 2, b);
            } else if (d.deviceType == RGBW && fader == FaderWhite) {
                SetChannel(channels, o + 3, w);
            } else if (d.deviceType == Dimmer) {
                SetChannel(channels, o, w);
            }
        }
    }
}

bool WhiteFaderDrivesSelection(const Visualiser& visualiser) {
    for (int32_t panel : visualiser.selectedPanels) {
        const Fixture* lead = visualiser.PanelFixture(panel);
        if (!lead) continue;
        for (const auto& d : visualiser.vizDevices) {
            if (d.vizIndex != lead->vizIndex) continue;
            // The channel ApplyFaders writes with the white fader's value.
            const int64_t o = static_cast<int64_t>(d.startAddress) - 1;
            const int64_t white = d.deviceType == RGBW ? o + 3 : d.deviceType == Dimmer ? o : -1;
            if (white >= 0 && white < ChannelCount) return true;
        }
    }
    return false;
}

std::array<uint8_t, 4> ApplyPickedColour(uint32_t colour, uint8_t white, const Visualiser& visualiser,
                                         std::array<uint8_t, ChannelCount>& channels) {
    const std::array<uint8_t, 4> positions = {static_cast<uint8_t>(colour % 256),
                                              static_cast<uint8_t>(colour / 256 % 256),
                                              static_cast<uint8_t>(colour / 65536 % 256), white};
    ApplyFaders(FaderRed, positions, visualiser, channels);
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

}  // namespace zeridud

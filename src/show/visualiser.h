#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/show_model.h"

namespace zeridud {

// Platform colour values: red + green * 256 + blue * 65536.
inline constexpr uint32_t clBlack = 0;
inline constexpr uint32_t clRed = 255;
inline constexpr uint32_t clGreen = 32768;
inline constexpr uint32_t clBlue = 16711680;
inline constexpr uint32_t clWhite = 16777215;
inline constexpr uint32_t clSilver = 12632256;
inline constexpr uint32_t clBtnFace = 15790320;
inline constexpr uint32_t clDarkBackground = 4210752;  // grey 64

inline constexpr uint32_t RgbColour(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint32_t>(r) + static_cast<uint32_t>(g) * 256u + static_cast<uint32_t>(b) * 65536u;
}
inline constexpr uint32_t GreyColour(uint8_t v) { return static_cast<uint32_t>(v) * 65793u; }

enum class MouseButton { Left, Right, Middle };
// What a click on a group does to the selection, by the desktop's convention: a plain click selects
// that group alone, Ctrl+click adds or removes it, Shift+click selects the run from the last
// clicked group.
enum class ClickKind { Plain, Toggle, Run };

// Geometry of one row of panels as the main window lays them out.
struct PanelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where `count` panels spread over `width` begin and how far apart they are.
struct Spread {
    int step = 0;
    int left = 0;
};
Spread SpreadAcross(int width, int count);

// The program strip: 30 panels spread over the group box's width.
std::vector<PanelBox> ProgramStripLayout(int groupBoxWidth);

// Channel `index` (0-based) of a frame; 0 outside it, where fixtures read from a file may reach.
inline uint8_t FrameChannel(const std::array<uint8_t, ChannelCount>& channels, int64_t index) {
    return index >= 0 && index < ChannelCount ? channels[static_cast<size_t>(index)] : 0;
}

// The visualiser's columns (one per visualiser group) and tiles (fixtures without a group), and the
// selection of panel numbers that the colour mixer drives. Runs on the user-interface thread only.
class Visualiser {
public:
    // The three panels of a column of a group, or of a tile of a fixture without a group.
    struct Column {
        int32_t panel = 0;
        PanelBox colour, white, name;
        std::u16string caption;
    };
    using Tile = Column;

    std::vector<Fixture> vizDevices;
    std::vector<int32_t> selectedPanels;
    int32_t vizGroupCount = 0;
    bool rangeStartPending = false;  // a right click began a range; the next click ends it
    bool selectAllArmed = true;      // the next double click on the background selects every group
    int32_t rangeStart = 0;
    int32_t lastClicked = -1;  // where a Shift+click's run begins

    // Drops the panels of the previous build.
    void Clear();
    // Sorts vizDevices by group, numbers the groups and returns the panels to make for a visualiser
    // background `panelWidth` wide.
    void BuildVisualiser(int panelWidth);
    // Places the panels of the last build for a background `width` × `height`: the columns spread
    // over the width, their colour panels and the tiles follow the height from below. The build
    // itself lays out for a background 146 high.
    void LayOut(int width, int height);
    const std::vector<Column>& Columns() const { return columns_; }
    const std::vector<Tile>& Tiles() const { return tiles_; }

    // The fixture a panel number stands for: the first of its group; none for tiles.
    const Fixture* PanelFixture(int32_t panel) const;
    bool IsSelected(int32_t panel) const;

    // Each returns whether the selection changed. A right click begins a run that the next click
    // ends: the run is then the selection.
    bool ClickVisualiserPanel(MouseButton button, int32_t panel, ClickKind kind = ClickKind::Plain);
    bool SelectAllColumns();
    void TogglePanel(int32_t panel);
    // The panels from `first` to `last`, in that order, in place of the selection.
    void SelectRun(int32_t first, int32_t last);
    void DropIncompatible(int32_t panel);
    // "1, 3, 4, 5" for the groups of two or more selected panels, in order; empty otherwise.
    std::string SelectedGroupsList() const;

    // Colours of column k's colour and white panels from the live channels.
    struct ColumnColours {
        uint32_t colour = 0;
        uint32_t white = 0;
    };
    ColumnColours ColoursOf(int32_t panel, const std::array<uint8_t, ChannelCount>& channels) const;

private:
    std::vector<Column> columns_;
    std::vector<Tile> tiles_;
};

}  // namespace zeridud

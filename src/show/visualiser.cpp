/*
 * Lays out the program strip and the visualiser's panels, keeps the panel selection and works out
 * the colours a panel shows. BuildVisualiser sorts the fixtures by vizIndex, makes one column per
 * non-zero index and one tile per fixture with index 0, up to MaxPanels in all, and notes each
 * column's number in its fixtures' vizPanel. Selection and colours find a fixture through that
 * field, so they need a build on the current vizDevices first. LayOut only moves and resizes
 * panels already built.
 */
#include "show/visualiser.h"

#include <algorithm>

namespace zeridud {

namespace {

constexpr int ProgramCount = 30;
// Every column and tile has a slot in the window's three rows of 48 panels.
constexpr int MaxPanels = ChannelCount;

}  // namespace

// Each item takes step pixels, the last 10 of them a gap; the gap after the last item is not
// counted when centring. Width 1137 with 30 items gives step 37, 1100 pixels used and a left edge
// of 18. The count must not be 0, as it divides.
Spread SpreadAcross(int width, int count) {
    int step = width / count;
    return {step, (width - (count * step - 10)) / 2};
}

std::vector<PanelBox> ProgramStripLayout(int groupBoxWidth) {
    std::vector<PanelBox> boxes;
    auto [step, left] = SpreadAcross(groupBoxWidth, ProgramCount);
    for (int j = 0; j < ProgramCount; ++j) {
        boxes.push_back({left, 10, step - 10, 33});
        left += step;
    }
    return boxes;
}

void Visualiser::Clear() {
    columns_.clear();
    tiles_.clear();
    vizGroupCount = 0;
}

void Visualiser::BuildVisualiser(int panelWidth) {
    Clear();
    // Stable, so fixtures sharing an index keep their list order: the first one names the column
    // and is the one PanelFixture finds. Index 0 sorts to the front.
    std::stable_sort(vizDevices.begin(), vizDevices.end(),
                     [](const Fixture& a, const Fixture& b) { return a.vizIndex < b.vizIndex; });

    int32_t groups = 0;
    for (size_t i = 0; i < vizDevices.size(); ++i) {
        // Counts distinct non-zero indexes by their first fixture: 0, 0, 2, 2, 5 gives 2 groups.
        if (vizDevices[i].vizIndex != 0 && (i == 0 || vizDevices[i - 1].vizIndex != vizDevices[i].vizIndex))
            ++groups;
    }
    groups = std::min(groups, MaxPanels);
    vizGroupCount = groups;

    if (groups > 0) {
        auto [step, left] = SpreadAcross(panelWidth, groups);
        // A flag rather than a sentinel index: any 32-bit index may come from a file.
        bool havePrevious = false;
        uint32_t previous = 0;
        int32_t k = 0;
        for (auto& f : vizDevices) {
            if (f.vizIndex == 0) continue;
            if (!havePrevious || f.vizIndex != previous) {
                // Reached only when the cap cut the number of groups; a further column would run
                // into panel numbers past MaxPanels.
                if (k == groups) break;
                havePrevious = true;
                previous = f.vizIndex;
                Column c;
                c.panel = k;
                c.colour = {left, 10, step - 10, 85};
                c.white = {left, 75, step - 10, 20};
                c.name = {left, 10, step - 10, 15};
                c.caption = f.name;
                columns_.push_back(c);
                left += step;
                ++k;
            }
            // k already points past the current column, so k - 1 is right both for the fixture
            // that opened it and for those that join it.
            f.vizPanel = k - 1;
        }
    }

    int32_t m = 0;
    for (const auto& f : vizDevices) {
        if (f.vizIndex != 0) continue;
        if (groups + m >= MaxPanels) break;
        Tile t;
        // Tiles are numbered on from the columns: with 3 groups the first tile is panel 3. They
        // get no vizPanel, so PanelFixture returns null for them.
        t.panel = groups + m;
        t.colour = {30 * m, 100, 25, 85};
        t.white = {30 * m, 175, 25, 20};
        t.name = {30 * m, 100, 25, 15};
        t.caption = f.name;
        tiles_.push_back(t);
        ++m;
    }
}

void Visualiser::LayOut(int width, int height) {
    constexpr int BuiltHeight = 146;
    // Boxes are worked out from the built sizes, not from their present ones, so repeated calls do
    // not add up. A height of 246 makes a column's colour 185 high and puts its white at 175, both
    // ending at 195; a height below 146 shrinks the colour instead.
    const int grow = height - BuiltHeight;
    if (!columns_.empty()) {
        auto [step, left] = SpreadAcross(width, static_cast<int>(columns_.size()));
        for (auto& c : columns_) {
            c.colour = {left, 10, step - 10, 85 + grow};
            c.white = {left, 75 + grow, step - 10, 20};
            c.name = {left, 10, step - 10, 15};
            left += step;
        }
    }
    for (auto& t : tiles_) {
        t.colour.top = 100 + grow;
        t.white.top = 175 + grow;
        t.name.top = 100 + grow;
    }
}

// The first fixture of a group stands for the whole column. The pointer leads into vizDevices and
// is good only until that list changes.
const Fixture* Visualiser::PanelFixture(int32_t panel) const {
    for (const auto& f : vizDevices)
        if (f.vizIndex != 0 && f.vizPanel == panel) return &f;
    return nullptr;
}

bool Visualiser::IsSelected(int32_t panel) const {
    return std::find(selectedPanels.begin(), selectedPanels.end(), panel) != selectedPanels.end();
}

void Visualiser::DropIncompatible(int32_t panel) {
    const Fixture* fixture = PanelFixture(panel);
    if (!fixture) return;
    bool colourKind = fixture->deviceType == RGB || fixture->deviceType == RGBW;
    bool sliderKind = fixture->deviceType == Dimmer;
    for (int32_t p : selectedPanels) {
        const Fixture* other = PanelFixture(p);
        if (!other) continue;
        bool otherColour = other->deviceType == RGB || other->deviceType == RGBW;
        if ((colourKind && other->deviceType == Dimmer) || (sliderKind && otherColour)) {
            // One clash between a dimmer and a colour fixture empties the whole selection. The
            // return must follow at once, because the loop is walking the vector just cleared. RGB
            // and RGBW go together.
            selectedPanels.clear();
            return;
        }
    }
}

void Visualiser::TogglePanel(int32_t panel) {
    auto it = std::find(selectedPanels.begin(), selectedPanels.end(), panel);
    if (it != selectedPanels.end()) {
        selectedPanels.erase(it);
        return;
    }
    if (!selectedPanels.empty()) DropIncompatible(panel);
    selectedPanels.push_back(panel);
}

void Visualiser::SelectRun(int32_t first, int32_t last) {
    selectedPanels.clear();
    const int32_t step = first <= last ? 1 : -1;
    for (int32_t p = first;; p += step) {
        // Runs in either direction and includes both ends: 5 to 2 selects 5, 4, 3, 2. The
        // selection starts empty, so TogglePanel only adds, but a clash of kinds on the way drops
        // the panels gathered before it.
        TogglePanel(p);
        if (p == last) break;
    }
}

bool Visualiser::ClickVisualiserPanel(MouseButton button, int32_t panel, ClickKind kind) {
    const auto before = selectedPanels;
    if (button == MouseButton::Right) {
        if (!rangeStartPending) {
            rangeStartPending = true;
            rangeStart = panel;
        } else {
            rangeStartPending = false;
            SelectRun(rangeStart, panel);
        }
    } else if (button == MouseButton::Left) {
        // A range begun with the right button is closed by the next left click too, whatever its
        // kind.
        if (rangeStartPending) {
            rangeStartPending = false;
            SelectRun(rangeStart, panel);
        } else if (kind == ClickKind::Toggle) {
            TogglePanel(panel);
        } else if (kind == ClickKind::Run && lastClicked >= 0) {
            SelectRun(lastClicked, panel);
            // Click 2, then run to 5, then run to 8 selects 2 to 8, because lastClicked is still
            // 2.
            return selectedPanels != before;  // the run's start stays where it was
        } else {
            selectedPanels.assign(1, panel);
        }
        lastClicked = panel;
    }
    return selectedPanels != before;
}

bool Visualiser::SelectAllColumns() {
    const auto before = selectedPanels;
    selectedPanels.clear();
    // Calls alternate: one clears the selection and arms the flag, the next selects the columns.
    if (selectAllArmed) {
        selectAllArmed = false;
        for (int32_t k = 0; k < vizGroupCount; ++k) TogglePanel(k);
    } else {
        selectAllArmed = true;
    }
    return selectedPanels != before;
}

std::string Visualiser::SelectedGroupsList() const {
    if (selectedPanels.size() < 2) return {};
    std::vector<uint32_t> groups;
    // Panels without a fixture, such as tiles, are left out, so the list can be shorter than the
    // selection.
    for (int32_t panel : selectedPanels)
        if (const Fixture* fixture = PanelFixture(panel)) groups.push_back(fixture->vizIndex);
    std::sort(groups.begin(), groups.end());
    std::string list;
    for (size_t i = 0; i < groups.size(); ++i) list += (i > 0 ? ", " : "") + std::to_string(groups[i]);
    return list;
}

Visualiser::ColumnColours Visualiser::ColoursOf(int32_t panel,
                                                const std::array<uint8_t, ChannelCount>& channels) const {
    const Fixture* fixture = PanelFixture(panel);
    if (!fixture) return {};
    // Addresses count from 1 and channels from 0: an RGBW fixture at 10 uses 9 to 12. Widening
    // comes before the subtraction, so address 0 gives -1 instead of wrapping round.
    int64_t o = static_cast<int64_t>(fixture->startAddress) - 1;
    uint8_t r = FrameChannel(channels, o);
    uint8_t g = FrameChannel(channels, o + 1);
    uint8_t b = FrameChannel(channels, o + 2);
    switch (fixture->deviceType) {
        case RGB:
            return {RgbColour(r, g, b), RgbColour(r, g, b)};
        case RGBW:
            return {RgbColour(r, g, b), GreyColour(FrameChannel(channels, o + 3))};
        case Dimmer:
            return {GreyColour(r), GreyColour(r)};
        default:
            return {};
    }
}

}  // namespace zeridud

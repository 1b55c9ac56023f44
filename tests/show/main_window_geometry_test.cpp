#include "show/main_window_geometry.h"

#include <gtest/gtest.h>

#include "show/recent_projects.h"

namespace zeridud {
namespace {

bool operator==(const PanelBox& a, const PanelBox& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(MainWindowGeometry, DefaultSizeIsTheWindowLayout) {
    const auto g = MainWindowGeometry::For(1153, 831);
    EXPECT_TRUE((g.programStrip == PanelBox{7, 90, 1137, 54}));
    EXPECT_TRUE((g.visualiser == PanelBox{7, 154, 1135, 146}));
    EXPECT_TRUE((g.versionLabel == PanelBox{1112, 10, 34, 13}));
    EXPECT_EQ(g.mixer.top, 306);
    EXPECT_EQ(g.faderHeight, 255);
}

// Every size keeps the mixer's faders and letters inside the window below the visualiser; larger
// windows give the visualiser all the extra room, smaller ones take it from the visualiser first.
TEST(MainWindowGeometry, EverythingStaysInsideAtAnySize) {
    const struct {
        int width, height;
        int visualiserHeight, faderHeight;
    } cases[] = {
        {1153, 831, 146, 255}, {1920, 1050, 365, 255},  // maximised on 1920x1080
        {1153, 700, 146, 255},                          // the empty room under the mixer goes first
        {1264, 640, 113, 255},                          // 1.5 on 1920x1080 with a title bar
        {944, 500, 100, 128},  {640, 480, 100, 110},   {300, 200, 100, 110},  // clamped to the minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto g = MainWindowGeometry::For(c.width, c.height);
        EXPECT_EQ(g.visualiser.height, c.visualiserHeight);
        EXPECT_EQ(g.faderHeight, c.faderHeight);
        const int width = std::max(c.width, MainWindowGeometry::MinimumWidth);
        const int height = std::max(c.height, MainWindowGeometry::MinimumHeight);
        EXPECT_EQ(g.programStrip.left + g.programStrip.width, width - 9);
        EXPECT_EQ(g.visualiser.left + g.visualiser.width, width - 11);
        EXPECT_GT(g.mixer.top, g.visualiser.top + g.visualiser.height);
        EXPECT_LE(g.mixer.top + g.mixer.height, height);
        EXPECT_EQ(g.mixer.height, 88 + g.faderHeight + 16);
        // The output's choice at the right above the strip, clear of the status.
        EXPECT_EQ(g.outputChoice.left + g.outputChoice.width, width - 7);
        EXPECT_LE(g.outputChoice.top + g.outputChoice.height, g.programStrip.top);
        EXPECT_TRUE(g.outputStatus.top + g.outputStatus.height <= g.outputChoice.top ||
                    g.outputStatus.left + g.outputStatus.width <= g.outputChoice.left);
        EXPECT_GE(g.outputStatus.width, 240);
    }
}

TEST(RecentProjects, NewestFirstEachOnceAtMostEight) {
    std::vector<std::string> recent;
    for (int i = 1; i <= 10; ++i) recent = WithRecentProject(recent, "/p/" + std::to_string(i) + ".prj");
    EXPECT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front(), "/p/10.prj");
    EXPECT_EQ(recent.back(), "/p/3.prj");
    recent = WithRecentProject(recent, "/p/5.prj");
    EXPECT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent[0], "/p/5.prj");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "/p/5.prj"), 1);
    EXPECT_EQ(WithRecentProject(recent, ""), recent);
}

}  // namespace
}  // namespace zeridud

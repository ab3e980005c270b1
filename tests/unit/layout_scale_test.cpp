// The scale a window's layout takes on a monitor: its DPI when the window
// fits there, else the largest that fits, with a floor; lengths scaled with
// the system's rounding; where the window goes in the work area.
#include <gtest/gtest.h>

#include "toolkit/LayoutScale.h"

namespace ui {
namespace {

TEST(LayoutScale, LengthsRoundToTheNearestPixelAsMulDivDoes)
{
    const struct {
        int value, layoutDpi, designDpi, pixels;
    } cases[] = {
        {481, 96, 96, 481},   {692, 96, 96, 692},
        {481, 144, 96, 722},  // 721.5 rounds up
        {692, 144, 96, 1038}, {481, 120, 96, 601},
        {692, 120, 96, 865},  // 601.25, 865
        {692, 192, 96, 1384}, {306, 96, 120, 245},
        {114, 96, 120, 91},  // Upgrade's 120-DPI design at 96
        {1, 72, 96, 1},       {1, 48, 96, 1},
        {1, 47, 96, 0},  // halves away from zero
        {-3, 144, 96, -5},    {0, 192, 96, 0},
        {97, 134, 96, 135},  // 135.4
        {41, 134, 96, 57},    {100000, 192, 96, 200000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleLength(c.value, c.layoutDpi, c.designDpi), c.pixels)
            << c.value << " at " << c.layoutDpi << "/" << c.designDpi;
}

TEST(LayoutScale, FontHeightsRoundDown)
{
    const struct {
        int value, layoutDpi, designDpi, pixels;
    } cases[] = {
        {16, 96, 96, 16},  {16, 136, 96, 22},  // 22.67
        {16, 144, 96, 24}, {13, 120, 96, 16},  // 16.25
        {19, 192, 96, 38}, {11, 72, 96, 8},    // 8.25
        {13, 96, 120, 10},                     // Upgrade's 120-DPI font at 96: 10.4
        {1, 72, 96, 1},                        // never 0, the system's default size
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleFontHeight(c.value, c.layoutDpi, c.designDpi), c.pixels)
            << c.value << " at " << c.layoutDpi << "/" << c.designDpi;
}

TEST(LayoutScale, ARectangleIsEachOfItsLengthsScaled)
{
    EXPECT_EQ(ScaleRect({8, 96, 465, 409}, 96, 96), (LayoutRect{8, 96, 465, 409}));
    EXPECT_EQ(ScaleRect({8, 96, 465, 409}, 144, 96), (LayoutRect{12, 144, 698, 614}));  // 697.5 and 613.5 round up
    EXPECT_EQ(ScaleRect({192, 618, 97, 41}, 120, 96), (LayoutRect{240, 773, 121, 51}));
    EXPECT_EQ(ScaleRect({10, 10, 287, 60}, 96, 120), (LayoutRect{8, 8, 230, 48}));
}

// Velorin's window: 481 x 692 design pixels at 96 DPI. Frames as Windows 10
// draws a fixed dialog's at that DPI (borders and caption).
constexpr LayoutSize kVelorin{481, 692};

TEST(LayoutScale, TheMonitorsDpiWhenTheWindowFitsElseTheLargestThatFits)
{
    const struct {
        const char* screen;
        int monitorDpi;
        LayoutSize workArea, frame;
        int layoutDpi;
    } cases[] = {
        {"96 DPI, 1280 x 1024", 96, {1280, 1024}, {16, 39}, 96},
        {"120 DPI, 1280 x 1024", 120, {1280, 1024}, {20, 49}, 120},
        // 1038 client rows and 56 of frame need 1094: (1024 - 56) x 96 / 692 = 134.3.
        {"144 DPI, 1280 x 1024", 144, {1280, 1024}, {22, 56}, 134},
        // A 1920 x 1080 laptop at 150 %, with a taskbar of 40 rows.
        {"144 DPI, 1920 x 1040", 144, {1920, 1040}, {22, 56}, 136},
        {"144 DPI, exactly tall enough", 144, {1920, 1094}, {22, 56}, 144},
        {"144 DPI, one row short", 144, {1920, 1093}, {22, 56}, 143},
        // 1009 rows of room: 692 x 140 / 96 = 1009.17 rounds to 1009, so 140
        // fits although 1009 x 96 / 692 is 139.98.
        {"144 DPI, a fraction over", 144, {1920, 1066}, {22, 57}, 140},
        {"144 DPI, 1600 x 1200", 144, {1600, 1200}, {22, 56}, 144},
        {"192 DPI, 1280 x 1024", 192, {1280, 1024}, {30, 75}, 131},
        {"192 DPI, 2560 x 1600", 192, {2560, 1600}, {30, 75}, 192},
        // Narrow rather than short: the width decides, (700 - 22) x 96 / 481 = 135.3.
        {"144 DPI, 700 wide", 144, {700, 2000}, {22, 56}, 135},
        // Smaller than the 96-DPI layout: (600 - 39) x 96 / 692 = 77.8.
        {"96 DPI, 800 x 600", 96, {800, 600}, {16, 39}, 77},
        {"96 DPI, 1024 x 728", 96, {1024, 728}, {16, 39}, 95},
        // Below the floor the floor holds, and the window reaches past the work area.
        {"96 DPI, 640 x 480", 96, {640, 480}, {16, 39}, kSmallestLayoutDpi},
        {"96 DPI, no work area", 96, {0, 0}, {16, 39}, kSmallestLayoutDpi},
        // A monitor whose DPI is under the floor is drawn at its own.
        {"60 DPI, 1280 x 1024", 60, {1280, 1024}, {16, 39}, 60},
        {"60 DPI, 320 x 240", 60, {320, 240}, {16, 39}, 60},
        // An unknown DPI counts as 96.
        {"DPI 0, 1280 x 1024", 0, {1280, 1024}, {16, 39}, 96},
    };
    for (const auto& c : cases) {
        const ScreenFit fit{kVelorin, 96, c.monitorDpi, c.workArea, c.frame};
        EXPECT_EQ(ChooseLayoutDpi(fit), c.layoutDpi) << c.screen;
    }
}

TEST(LayoutScale, ALayoutDesignedAtAnotherDpiScalesFromIt)
{
    // Upgrade's window: 306 x 114 at 120 DPI.
    const LayoutSize upgrade{306, 114};
    EXPECT_EQ(ChooseLayoutDpi({upgrade, 120, 96, {1280, 1024}, {16, 39}}), 96);
    EXPECT_EQ(ChooseLayoutDpi({upgrade, 120, 192, {1280, 1024}, {30, 75}}), 192);
    // 320 - 16 columns hold 304 x 120 / 306 = 119.2.
    EXPECT_EQ(ChooseLayoutDpi({upgrade, 120, 144, {320, 240}, {16, 39}}), 119);
}

// The chosen DPI is the largest that fits: the window fits at it, and one
// DPI more makes it too wide or too tall, unless it is the monitor's own or
// the floor.
TEST(LayoutScale, TheChosenDpiIsTheLargestThatFitsOverManyScreens)
{
    for (int monitorDpi : {96, 120, 144, 168, 192, 240}) {
        for (int height = 400; height <= 2200; height += 37) {
            for (int width = 500; width <= 2600; width += 211) {
                const LayoutSize frame{monitorDpi / 6, monitorDpi * 2 / 5};
                const ScreenFit fit{kVelorin, 96, monitorDpi, {width, height}, frame};
                const int dpi = ChooseLayoutDpi(fit);
                ASSERT_LE(dpi, monitorDpi);
                ASSERT_GE(dpi, kSmallestLayoutDpi);
                const auto outer = [&](int layoutDpi) {
                    return LayoutSize{ScaleLength(kVelorin.width, layoutDpi, 96) + frame.width,
                                      ScaleLength(kVelorin.height, layoutDpi, 96) + frame.height};
                };
                const LayoutSize at = outer(dpi);
                const bool fits = at.width <= width && at.height <= height;
                if (dpi > kSmallestLayoutDpi) {
                    ASSERT_TRUE(fits) << monitorDpi << " " << width << "x" << height;
                }
                if (dpi < monitorDpi && fits) {
                    const LayoutSize larger = outer(dpi + 1);
                    ASSERT_TRUE(larger.width > width || larger.height > height)
                        << monitorDpi << " " << width << "x" << height << " chose " << dpi;
                }
            }
        }
    }
}

TEST(LayoutScale, AWindowIsCentredInItsWorkAreaOrAgainstItsTopLeftWhenLarger)
{
    EXPECT_EQ(CentreInWorkArea({497, 731}, 0, 0, {1280, 1024}), (LayoutPoint{391, 146}));
    // A work area that does not start at the screen's corner (taskbar at the top or left, a second monitor).
    EXPECT_EQ(CentreInWorkArea({497, 731}, 1920, 40, {1280, 984}), (LayoutPoint{1920 + 391, 40 + 126}));
    EXPECT_EQ(CentreInWorkArea({497, 731}, -1280, 0, {1280, 600}), (LayoutPoint{-1280 + 391, 0}));
    EXPECT_EQ(CentreInWorkArea({700, 731}, 10, 20, {640, 480}), (LayoutPoint{10, 20}));
}

TEST(LayoutScale, AWindowIsKeptInsideItsWorkArea)
{
    const LayoutSize work{1280, 1024};
    EXPECT_EQ(KeepInWorkArea({44, 27}, {261, 130}, 0, 0, work), (LayoutPoint{44, 27}));
    EXPECT_EQ(KeepInWorkArea({1200, 1000}, {261, 130}, 0, 0, work), (LayoutPoint{1019, 894}));
    EXPECT_EQ(KeepInWorkArea({-50, -5}, {261, 130}, 0, 0, work), (LayoutPoint{0, 0}));
    EXPECT_EQ(KeepInWorkArea({1300, 10}, {261, 130}, 1280, 0, work), (LayoutPoint{1300, 10}));
    EXPECT_EQ(KeepInWorkArea({100, 100}, {1400, 1100}, 0, 0, work), (LayoutPoint{0, 0}));
}

}  // namespace
}  // namespace ui

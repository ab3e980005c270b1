// Velorin's window on a screen of some size and DPI: it lies inside the
// screen, drawn at the monitor's scale when it fits there and at the largest
// scale that fits when it does not, centred; every control is its 96-DPI
// rectangle times that scale, no caption is cut, the hand-pointer areas
// follow, and a Go draws its picture fitted into the scaled picture box.
//
// The suite runs at whatever DPI and screen it finds: in the ordinary run
// (96 DPI, 1280 x 1024) and in the table of tests/e2e/screen-table, which
// runs it again on other screens and DPIs, each named in VELORIN_SCREEN_CASE
// ("DPI WIDTHxHEIGHT fits|shrinks|floor") so that a screen that was not set
// up as asked fails instead of passing as another.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "driver/HttpServer_win.h"
#include "main/ControlIds.h"
#include "retrieval_support.h"
#include "tests/support/WideText_win.h"
#include "toolkit/LayoutScale.h"
#include "toolkit/Picture_win.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

// The screen as the test finds it, and what the table said it should be.
struct Screen {
    int dpi = 96;
    RECT work{};
    std::string expected;  // "fits", "shrinks", "floor", or empty outside the table
};

Screen TheScreen()
{
    // Without this the system would scale what the test reads by 96 / DPI.
    SetProcessDPIAware();
    Screen screen;
    HDC dc = GetDC(nullptr);
    screen.dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen.work, 0);
    return screen;
}

// The case of the table this run belongs to, checked against the screen.
void ExpectTheCaseAsked(Screen& screen)
{
    const char* asked = std::getenv("VELORIN_SCREEN_CASE");
    if (!asked) return;
    std::istringstream in(asked);
    int dpi = 0, width = 0, height = 0;
    char times = 0;
    in >> dpi >> width >> times >> height >> screen.expected;
    ASSERT_EQ(screen.dpi, dpi) << "the DPI asked for (LogPixels) did not reach the programs";
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), height);
}

// A control's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int WidthOf(const RECT& r)
{
    return r.right - r.left;
}
int HeightOf(const RECT& r)
{
    return r.bottom - r.top;
}

// The controls placed by rectangle, in design pixels of the 96-DPI layout
// (a combo box's height follows its font: only its width is checked).
struct Placed {
    int id;
    int left, top, width, height;
};
constexpr Placed kPlaced[] = {
    {ids::FrenchDonateImageLeft, 8, 56, 97, 41},
    {ids::FrenchDonateImageRight, 376, 56, 97, 41},
    {ids::FrenchDonateImageBottom, 192, 618, 97, 41},
    {ids::EnglishDonateImageLeft, 8, 56, 97, 41},
    {ids::EnglishDonateImageRight, 376, 56, 97, 41},
    {ids::EnglishDonateImageBottom, 192, 616, 97, 41},
    {ids::PictureFrame, 8, 96, 465, 409},
    {ids::PictureBackground, 8, 16, 449, 273},
    {ids::PictureBox, 0, 0, 449, 273},
    {ids::AddressEdit, 112, 297, 256, 26},
    {ids::SaveButton, 240, 334, 217, 33},
    {ids::EraseButton, 8, 334, 217, 33},
    {ids::GoButton, 376, 296, 81, 28},
    {ids::LanguageBox, 140, 376, 185, -1},
    {ids::LargestSizeBox, 336, 378, 121, 17},
    {ids::BusyPanel, 32, 192, 417, 105},
};

// A control with a caption, the font it is drawn in (design pixels), and
// where it stands when its size is its text's (a label), in design pixels.
struct Captioned {
    int id;
    const char* face;
    int height;
    bool bold, underline;
    enum Kind { Label, Button, CheckBox } kind;
    int left, top;  // labels only
};
constexpr Captioned kCaptioned[] = {
    {ids::TitleLabel, "MS Sans Serif", 19, false, false, Captioned::Label, 72, 8},
    {ids::DonationLineLabel, "MS Sans Serif", 16, false, false, Captioned::Label, 36, 34},
    {ids::DonateLinkLabel, "Arial", 16, true, true, Captioned::Label, 108, 66},
    {ids::InstructionsLabel, "Comic Sans MS", 16, false, true, Captioned::Label, 8, 512},
    {ids::InstructionStep1Label, "Comic Sans MS", 13, false, false, Captioned::Label, 16, 538},
    {ids::InstructionStep2Label, "Comic Sans MS", 13, false, false, Captioned::Label, 16, 558},
    {ids::InstructionStep3Label, "Comic Sans MS", 13, false, false, Captioned::Label, 16, 578},
    {ids::ClosingLine1Label, "Comic Sans MS", 13, false, false, Captioned::Label, 112, 660},
    {ids::ClosingLine2Label, "Comic Sans MS", 13, false, false, Captioned::Label, 184, 675},
    {ids::AddressLabel, "MS Sans Serif", 16, false, false, Captioned::Label, 8, 300},
    {ids::SaveButton, "MS Sans Serif", 20, true, false, Captioned::Button, 0, 0},
    {ids::EraseButton, "MS Sans Serif", 20, true, false, Captioned::Button, 0, 0},
    {ids::GoButton, "MS Sans Serif", 11, true, false, Captioned::Button, 0, 0},
    {ids::LargestSizeBox, "MS Sans Serif", 11, false, false, Captioned::CheckBox, 0, 0},
};

// The extent of a text in the font the window should draw it with at that
// layout DPI, measured here: a control drawn in a smaller font (one left at
// another scale) or sized for one is caught by the comparison.
SIZE TextExtent(const Captioned& control, const std::string& text, int layoutDpi)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font =
        CreateFontA(-ui::ScaleFontHeight(control.height, layoutDpi, 96), 0, 0, 0, control.bold ? FW_BOLD : FW_NORMAL,
                    FALSE, control.underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, control.face);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring wide = testsupport::Wide(text);
    SIZE extent{0, 0};
    GetTextExtentPoint32W(dc, wide.c_str(), int(wide.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return {extent.cx, metrics.tmHeight};
}

// Every caption of the language shown whole inside its control, and every
// label inside its parent.
void ExpectCaptionsWhole(const RunningVelorin& app, int layoutDpi, const char* language)
{
    for (const Captioned& control : kCaptioned) {
        const HWND window = app[control.id];
        const std::string text = Text(window);
        const SIZE extent = TextExtent(control, text, layoutDpi);
        const RECT place = PlaceOf(window);
        const std::string what = std::string(language) + " " + ids::Entry(control.id).name + " \"" + text + "\"";
        switch (control.kind) {
            case Captioned::Label: {
                EXPECT_NEAR(place.left, ui::ScaleLength(control.left, layoutDpi, 96), 1) << what;
                EXPECT_NEAR(place.top, ui::ScaleLength(control.top, layoutDpi, 96), 1) << what;
                EXPECT_GE(WidthOf(place), extent.cx) << what;
                EXPECT_GE(HeightOf(place), extent.cy) << what;
                RECT parent{};
                GetClientRect(GetParent(window), &parent);
                EXPECT_LE(place.right, parent.right) << what;
                EXPECT_LE(place.bottom, parent.bottom) << what;
                break;
            }
            case Captioned::Button:
                // Inside the button's edges, two pixels each side at 96 DPI.
                EXPECT_LE(extent.cx, WidthOf(place) - ui::ScaleLength(4, layoutDpi, 96)) << what;
                EXPECT_LE(extent.cy, HeightOf(place) - ui::ScaleLength(4, layoutDpi, 96)) << what;
                break;
            case Captioned::CheckBox:
                // Beside the box, which takes 13 pixels and a gap of 3 at 96 DPI.
                EXPECT_LE(extent.cx, WidthOf(place) - ui::ScaleLength(16, layoutDpi, 96)) << what;
                EXPECT_LE(extent.cy, HeightOf(place) + 1) << what;
                break;
        }
    }
}

// The layout DPI the window was drawn at, read back from its client width:
// 481 design pixels make five pixels a DPI, so one DPI gives one width.
int LayoutDpiOf(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return MulDiv(client.right, 96, 481);
}

// The pointer's shape over a point of the window's client area, as the
// window sets it when the pointer moves there. The handle is the program's
// own (each process has its own handles of the system's pointers), so the
// tests compare it with the shapes the window shows at known places.
HCURSOR PointerAt(HWND window, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(window, &p);
    SetCursorPos(p.x, p.y);
    // The window sets the shape in its answer to the move; a look at the
    // pointer before it has answered would see the last one.
    HCURSOR shape = nullptr;
    WaitUntil(
        [&] {
            Sync(window);
            CURSORINFO info{};
            info.cbSize = sizeof(info);
            GetCursorInfo(&info);
            const bool settled = info.hCursor == shape;
            shape = info.hCursor;
            return settled;
        },
        2000);
    return shape;
}

// A picture as a picture box must show it: the JPEG decoded by the system,
// fitted into the box with its proportions, resampled, over the colour
// around it (0xRRGGBB).
ui::Raster Fitted(const std::string& jpeg, const RECT& box, uint32_t around)
{
    const ui::Raster decoded = ui::DecodeWithSystem(jpeg.data(), jpeg.size());
    const ui::Size fit = ui::FitSize(decoded.width, decoded.height, box.right, box.bottom);
    ui::Raster shown = ui::Resample(decoded, fit.width, fit.height);
    ui::FlattenOnto(shown, around);
    return shown;
}

uint32_t WindowColour()
{
    const COLORREF back = GetSysColor(COLOR_BTNFACE);
    return uint32_t(GetRValue(back)) << 16 | uint32_t(GetGValue(back)) << 8 | GetBValue(back);
}

// The largest difference of a colour channel between the box on screen and
// the picture, with the colour around it beside and below.
int LargestDifference(const ScreenPixels& box, const ui::Raster& picture, uint32_t around)
{
    int largest = 0;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const bool inside = x < picture.width && y < picture.height;
            const DWORD expected = inside ? picture.At(x, y) & 0xFFFFFF : around;
            for (int shift = 0; shift < 24; shift += 8)
                largest =
                    std::max(largest, std::abs(int((box.At(x, y) >> shift) & 0xFF) - int((expected >> shift) & 0xFF)));
        }
    }
    return largest;
}

// A picture box shows the picture fitted into it, once the window has painted.
void ExpectShownFitted(HWND box, const std::string& jpeg, uint32_t around, const std::string& what)
{
    RECT client{}, onScreen{};
    GetClientRect(box, &client);
    GetWindowRect(box, &onScreen);
    // On a screen too small for the window, a box beyond its edge has no pixels to read.
    if (onScreen.right > GetSystemMetrics(SM_CXSCREEN) || onScreen.bottom > GetSystemMetrics(SM_CYSCREEN)) {
        std::printf("%s lies beyond the screen's edge: its pixels are not read\n", what.c_str());
        return;
    }
    const ui::Raster expected = Fitted(jpeg, client, around);
    EXPECT_TRUE(expected.width == client.right || expected.height == client.bottom) << what;
    int difference = 0;
    WaitUntil(
        [&] {
            difference = LargestDifference(ClientAreaOnScreen(box), expected, around);
            return difference <= 2;
        },
        5000);
    // The donation pictures' JPEGs were decoded for the program by another
    // decoder, which may round a level apart from the system's.
    EXPECT_LE(difference, 2) << what << ": " << expected.width << "x" << expected.height << " in a box of "
                             << client.right << "x" << client.bottom;
}

void ExpectDonationPicturesFitted(const RunningVelorin& app, bool english)
{
    const std::string jpeg =
        ReadWholeFile(HostPath(VELORIN_SOURCE_DIR "/resources/") + (english ? "donate_en.jpg" : "donate_fr.jpg"));
    const int french[] = {ids::FrenchDonateImageLeft, ids::FrenchDonateImageRight, ids::FrenchDonateImageBottom};
    const int inEnglish[] = {ids::EnglishDonateImageLeft, ids::EnglishDonateImageRight, ids::EnglishDonateImageBottom};
    for (int id : english ? inEnglish : french) ExpectShownFitted(app[id], jpeg, WindowColour(), ids::Entry(id).name);
}

TEST(Screens, TheWindowFitsTheScreenAtItsScaleAndEveryControlFollows)
{
    Screen screen = TheScreen();
    ExpectTheCaseAsked(screen);
    if (HasFatalFailure()) return;
    HttpServer server;
    const std::string jpeg = Grid();
    server.Serve("/photos/wide/", ImagePage(server.Url("/pics/grid.jpg")));
    server.Serve("/pics/grid.jpg", jpeg, "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);

    RECT window{}, client{};
    GetWindowRect(app.window, &window);
    GetClientRect(app.window, &client);
    const int layoutDpi = LayoutDpiOf(app.window);
    const int workWidth = WidthOf(screen.work), workHeight = HeightOf(screen.work);
    const SIZE frame{WidthOf(window) - client.right, HeightOf(window) - client.bottom};
    std::printf("screen %dx%d at %d DPI: layout at %d DPI (scale %.3f), window %dx%d, client area %ldx%ld\n", workWidth,
                workHeight, screen.dpi, layoutDpi, layoutDpi / 96.0, WidthOf(window), HeightOf(window), client.right,
                client.bottom);
    EXPECT_EQ(client.right, ui::ScaleLength(481, layoutDpi, 96));
    EXPECT_EQ(client.bottom, ui::ScaleLength(692, layoutDpi, 96));

    // The monitor's own scale when the window fits there; else the largest
    // that fits, centred; else the smallest scale, against the top-left corner.
    const auto fitsAt = [&](int dpi) {
        return ui::ScaleLength(481, dpi, 96) + frame.cx <= workWidth &&
               ui::ScaleLength(692, dpi, 96) + frame.cy <= workHeight;
    };
    const std::string what = fitsAt(screen.dpi) ? "fits" : fitsAt(ui::kSmallestLayoutDpi) ? "shrinks" : "floor";
    if (!screen.expected.empty()) {
        EXPECT_EQ(what, screen.expected);
    }
    if (what == "fits") {
        EXPECT_EQ(layoutDpi, screen.dpi);
    } else if (what == "shrinks") {
        EXPECT_LT(layoutDpi, screen.dpi);
        EXPECT_TRUE(fitsAt(layoutDpi));
        EXPECT_FALSE(fitsAt(layoutDpi + 1)) << "a larger scale would have fitted";
    } else {
        // Whole, against the top of the work area, and centred across when it is narrower.
        EXPECT_EQ(layoutDpi, ui::kSmallestLayoutDpi);
        EXPECT_EQ(window.top, screen.work.top);
        if (WidthOf(window) <= workWidth) {
            EXPECT_NEAR(window.left - screen.work.left, screen.work.right - window.right, 1);
        } else {
            EXPECT_EQ(window.left, screen.work.left);
        }
    }
    if (what != "floor") {
        EXPECT_GE(window.left, screen.work.left);
        EXPECT_GE(window.top, screen.work.top);
        EXPECT_LE(window.right, screen.work.right);
        EXPECT_LE(window.bottom, screen.work.bottom);
        EXPECT_NEAR(window.left - screen.work.left, screen.work.right - window.right, 1);
        EXPECT_NEAR(window.top - screen.work.top, screen.work.bottom - window.bottom, 1);
    }

    for (const Placed& control : kPlaced) {
        const RECT place = PlaceOf(app[control.id]);
        const char* name = ids::Entry(control.id).name;
        EXPECT_NEAR(place.left, ui::ScaleLength(control.left, layoutDpi, 96), 1) << name;
        EXPECT_NEAR(place.top, ui::ScaleLength(control.top, layoutDpi, 96), 1) << name;
        EXPECT_NEAR(WidthOf(place), ui::ScaleLength(control.width, layoutDpi, 96), 1) << name;
        if (control.height >= 0) {
            EXPECT_NEAR(HeightOf(place), ui::ScaleLength(control.height, layoutDpi, 96), 1) << name;
        }
    }
    ExpectCaptionsWhole(app, layoutDpi, "French");

    // The hand-pointer areas, at their corners' scaled bounds (exclusive):
    // the strip from 6 to 475 across and 55 to 95 down, the bottom picture
    // from 192 to 289 and 618 to 652. The hand is the shape over the middle
    // of the bottom picture, the arrow the one over the picture box.
    if (what != "floor") {
        const auto at = [&](int design) { return ui::ScaleLength(design, layoutDpi, 96); };
        const HCURSOR hand = PointerAt(app.window, at(240), at(635));
        const HCURSOR arrow = PointerAt(app.window, at(240), at(300));
        ASSERT_NE(hand, arrow) << "no hand over the middle of the bottom donation picture";
        const struct {
            int x, y;
            bool hand;
        } points[] = {
            {at(6) + 1, at(55) + 1, true},    {at(6), at(55) + 1, false},    {at(6) + 1, at(55), false},
            {at(475) - 1, at(95) - 1, true},  {at(475), at(95) - 1, false},  {at(475) - 1, at(95), false},
            {at(192) + 1, at(618) + 1, true}, {at(192), at(618) + 1, false}, {at(192) + 1, at(618), false},
            {at(289) - 1, at(652) - 1, true}, {at(289) - 1, at(652), false}, {at(289), at(652) - 1, false},
        };
        for (const auto& point : points) {
            const HCURSOR shape = PointerAt(app.window, point.x, point.y);
            EXPECT_TRUE(shape == hand || shape == arrow) << point.x << "," << point.y;
            EXPECT_EQ(shape == hand, point.hand) << point.x << "," << point.y;
        }
    }

    // A Go draws its picture fitted into the scaled box.
    StartGo(app, server.Url("/photos/wide/"));
    ASSERT_TRUE(GoEnded(app));
    ExpectShownFitted(app[ids::PictureBox], jpeg, 0xFFFFFF, "the Go's picture");
    ExpectDonationPicturesFitted(app, false);

    // The English captions, longer or shorter, are whole too.
    SelectItem(app[ids::LanguageBox], 1);
    Sync(app.window);
    ASSERT_TRUE(WaitUntil([&] { return Text(app[ids::EraseButton]) == "Erase!"; }, kPatience));
    Sync(app.window);
    ExpectCaptionsWhole(app, layoutDpi, "English");
    ExpectDonationPicturesFitted(app, true);
}

}  // namespace

// A form told that its monitor's DPI changed (the message Windows sends a
// per-monitor aware window that moves onto a monitor of another scale, or
// whose monitor's scale the user changes) lays itself out again: the window
// where Windows suggests and of the new scale's size, every control at its
// design rectangle times the scale, its font and a label sized by its text
// at that scale, a picture box's picture fitted again; back at its DPI, the
// form is as it was. Where the window would not fit the work area at the
// new DPI, it takes the largest scale that fits, centred.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "toolkit/Application_win.h"
#include "toolkit/Controls_win.h"
#include "toolkit/Dpi_win.h"

namespace {

class ScaledForm : public ui::Form {
public:
    ScaledForm()
    {
        ui::FormStyle style;
        style.className = "ToolkitDpiForm";
        style.caption = "dpi";
        style.clientWidth = 240;
        style.clientHeight = 160;
        CreateForm(style);
        const ui::Font font;
        button.Create(*this, 1, "Go", 10, 12, 60, 20, font);
        label.Create(*this, 2, "A label sized by its text", 80, 14, font);
        panel.Create(*this, 3, 10, 40, 120, 90, ui::clWhite);
        image.Create(panel, 4, 0, 0, 120, 90);
        // A picture twice as wide as high: the box shows it 120 x 60.
        ui::Raster picture(200, 100, 0xFF3060A0);
        for (int x = 0; x < 200; ++x) picture.At(x, x / 2) = 0xFFFFFFFF;
        image.SetPicture(picture);
        onLayoutChange = [this] { ++layoutChanges; };
    }

    ui::Button button;
    ui::Label label;
    ui::Panel panel;
    ui::Image image;
    int layoutChanges = 0;
};

// A control's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT ClientOf(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return r;
}

int FontHeight(HWND control)
{
    LOGFONTW font{};
    GetObjectW(HFONT(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return std::abs(font.lfHeight);
}

void ExpectScaled(const RECT& actual, int left, int top, int width, int height, int dpi, const char* what)
{
    const auto at = [dpi](int value) { return MulDiv(value, dpi, 96); };
    EXPECT_NEAR(actual.left, at(left), 1) << what;
    EXPECT_NEAR(actual.top, at(top), 1) << what;
    EXPECT_NEAR(actual.right - actual.left, at(width), 1) << what;
    EXPECT_NEAR(actual.bottom - actual.top, at(height), 1) << what;
}

LRESULT SendDpiChange(ScaledForm& form, int dpi, RECT suggested)
{
    return SendMessageW(form.Handle(), ui::kDpiChangedMessage, MAKEWPARAM(dpi, dpi), LPARAM(&suggested));
}

TEST(ToolkitDpi, ADpiChangeLaysTheWindowOutAgainAndBack)
{
    ScaledForm form;
    // The tests run where the window fits at the system's DPI.
    const int startDpi = form.LayoutDpi();
    ASSERT_EQ(startDpi, ui::SystemDpi());
    const RECT startClient = ClientOf(form.Handle());
    const RECT startButton = PlaceOf(form.button.Handle());
    const RECT startLabel = PlaceOf(form.label.Handle());
    const int startFont = FontHeight(form.button.Handle());
    const SIZE startShown = form.image.ShownSize();
    ExpectScaled(startButton, 10, 12, 60, 20, startDpi, "button at start");

    const int dpi = startDpi * 2;
    ASSERT_EQ(SendDpiChange(form, dpi, {100, 80, 700, 600}), 0);
    EXPECT_EQ(form.LayoutDpi(), dpi);
    EXPECT_EQ(form.MonitorDpi(), dpi);
    EXPECT_EQ(form.layoutChanges, 1);
    RECT window{};
    GetWindowRect(form.Handle(), &window);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 80);
    ExpectScaled(ClientOf(form.Handle()), 0, 0, 240, 160, dpi, "client area");
    ExpectScaled(PlaceOf(form.button.Handle()), 10, 12, 60, 20, dpi, "button");
    ExpectScaled(PlaceOf(form.panel.Handle()), 10, 40, 120, 90, dpi, "panel");
    ExpectScaled(PlaceOf(form.image.Handle()), 0, 0, 120, 90, dpi, "picture box");
    EXPECT_EQ(FontHeight(form.button.Handle()), MulDiv(11, dpi, 96));
    EXPECT_EQ(FontHeight(form.label.Handle()), MulDiv(11, dpi, 96));
    // The label keeps its left edge scaled and takes its text's size in the
    // larger font: the same text, so about twice as wide and high.
    const RECT label = PlaceOf(form.label.Handle());
    EXPECT_NEAR(label.left, 2 * startLabel.left, 1);
    EXPECT_GT(label.right - label.left, 3 * (startLabel.right - startLabel.left) / 2);
    EXPECT_GT(label.bottom - label.top, 3 * (startLabel.bottom - startLabel.top) / 2);
    // The picture fitted again: the box's width, half as high.
    EXPECT_EQ(form.image.ShownSize().cx, form.image.BoxSize().cx);
    EXPECT_NEAR(form.image.ShownSize().cy, form.image.BoxSize().cx / 2, 1);

    // Back on a monitor of the first DPI, everything is as it was.
    ASSERT_EQ(SendDpiChange(form, startDpi, {50, 40, 400, 300}), 0);
    EXPECT_EQ(form.LayoutDpi(), startDpi);
    EXPECT_EQ(form.layoutChanges, 2);
    const RECT client = ClientOf(form.Handle());
    EXPECT_EQ(client.right, startClient.right);
    EXPECT_EQ(client.bottom, startClient.bottom);
    const RECT button = PlaceOf(form.button.Handle());
    EXPECT_TRUE(EqualRect(&button, &startButton));
    const RECT labelBack = PlaceOf(form.label.Handle());
    EXPECT_TRUE(EqualRect(&labelBack, &startLabel));
    EXPECT_EQ(FontHeight(form.button.Handle()), startFont);
    EXPECT_EQ(form.image.ShownSize().cx, startShown.cx);
    EXPECT_EQ(form.image.ShownSize().cy, startShown.cy);

    // The same DPI again changes nothing in the layout.
    ASSERT_EQ(SendDpiChange(form, startDpi, {60, 40, 410, 300}), 0);
    EXPECT_EQ(form.layoutChanges, 2);
}

TEST(ToolkitDpi, AMonitorTooDenseForTheWindowGivesTheLargestScaleThatFitsCentred)
{
    ScaledForm form;
    HMONITOR monitor = MonitorFromWindow(form.Handle(), MONITOR_DEFAULTTONEAREST);
    const RECT work = ui::WorkAreaOf(monitor);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    // A DPI at which the window needs more than the work area.
    const int dense = MulDiv(workWidth, 96, 240) + 96;
    ASSERT_EQ(SendDpiChange(form, dense, {0, 0, workWidth, workHeight}), 0);
    const int chosen = form.LayoutDpi();
    EXPECT_LT(chosen, dense);
    EXPECT_EQ(form.MonitorDpi(), dense);

    RECT window{};
    GetWindowRect(form.Handle(), &window);
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
    // Centred, and the largest: one DPI more would be taller than the work area.
    EXPECT_NEAR(window.left - work.left, work.right - window.right, 1);
    EXPECT_NEAR(window.top - work.top, work.bottom - window.bottom, 1);
    // The frame as the form reckons it at that DPI (Windows draws it so; a
    // test that only tells the form of a DPI leaves it drawn at the real one).
    const RECT frame = ui::WindowRectForClient({0, 0, 0, 0}, DWORD(GetWindowLongPtrW(form.Handle(), GWL_STYLE)),
                                               DWORD(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE)), dense);
    const int frameWidth = frame.right - frame.left, frameHeight = frame.bottom - frame.top;
    EXPECT_LE(MulDiv(240, chosen, 96) + frameWidth, workWidth);
    EXPECT_LE(MulDiv(160, chosen, 96) + frameHeight, workHeight);
    EXPECT_TRUE(MulDiv(240, chosen + 1, 96) + frameWidth > workWidth ||
                MulDiv(160, chosen + 1, 96) + frameHeight > workHeight);
    ExpectScaled(ClientOf(form.Handle()), 0, 0, 240, 160, chosen, "client area");
    ExpectScaled(PlaceOf(form.button.Handle()), 10, 12, 60, 20, chosen, "button");
    EXPECT_EQ(FontHeight(form.button.Handle()), MulDiv(11, chosen, 96));
}

}  // namespace

// What the tests of the Go share: a photo page naming its picture, the Go
// pressed as a user presses it, its end, and the grid picture as the
// window shows it.
#pragma once
#include <string>

#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "tests/support/WideText_win.h"

namespace e2e {

// A photo page whose og:image names the picture.
inline std::string ImagePage(const std::string& pictureUrl)
{
    return "<html><head>\n<meta property=\"og:image\" content=\"" + pictureUrl + "\" />\n</head><body></body></html>\n";
}

// tests/data/images/grid.jpg: a red and a black block on white.
inline std::string Grid()
{
    return ReadWholeFile(HostPath(VELORIN_SOURCE_DIR) + "\\tests\\data\\images\\grid.jpg");
}

// Waits until the file holds `bytes`. Its size is watched from the folder
// until it is right, and only then is the file read: a read holds the file
// open without the sharing that lets a program replace it, so waiting by
// reading can make the very replacement it waits for fail. The reads go on
// while the file cannot be opened yet (the shell may look into a file just
// written).
inline bool WaitForFileBytes(const std::string& path, const std::string& bytes, DWORD milliseconds)
{
    const auto size = [&]() -> long long {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(testsupport::Wide(path).c_str(), GetFileExInfoStandard, &data)) return -1;
        return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    };
    return WaitUntil([&] { return size() == static_cast<long long>(bytes.size()); }, milliseconds) &&
           WaitUntil([&] { return ReadWholeFile(path) == bytes; }, milliseconds);
}

// Types the address and presses Go (posted: the Go runs after this returns).
inline void StartGo(const RunningVelorin& app, const std::string& address)
{
    SetText(app[velorin::ids::AddressEdit], address);
    Sync(app.window);
    Click(app[velorin::ids::GoButton]);
    Sync(app.window);
}

// The window idle after a Go that ended on one of its own paths: only that
// empties the address field that StartGo has just filled.
inline bool GoEnded(const RunningVelorin& app, DWORD milliseconds = kPatience)
{
    namespace ids = velorin::ids;
    return WaitUntil(
        [&] {
            return Text(app[ids::AddressEdit]).empty() && Enabled(app[ids::EraseButton]) &&
                   !Visible(app[ids::BusyPanel]);
        },
        milliseconds);
}

// The grid picture scaled to 409 x 273 from the top left: its red block's
// centre, its black block's centre, and white beyond it.
struct GridPixels {
    COLORREF red, black, beyond;
    bool Shown() const
    {
        return GetRValue(red) > 200 && GetGValue(red) < 60 && GetBValue(red) < 60 &&
               GetRValue(black) + GetGValue(black) + GetBValue(black) < 90 && beyond == RGB(255, 255, 255);
    }
};

inline GridPixels ReadGridPixels(const RunningVelorin& app)
{
    const HWND box = app[velorin::ids::PictureBox];
    return {PixelAt(box, 409 * 5 / 8, 273 / 8), PixelAt(box, 409 / 8, 273 / 8), PixelAt(box, 430, 100)};
}

// The window paints once it is idle again, a moment after the state the
// tests wait for: the pixels are read until they show the picture, or time
// runs out and the expectations say what was there.
inline void ExpectGridShown(const RunningVelorin& app)
{
    GridPixels pixels{};
    WaitUntil([&] { return (pixels = ReadGridPixels(app)).Shown(); }, kPatience);
    EXPECT_GT(GetRValue(pixels.red), 200);
    EXPECT_LT(GetGValue(pixels.red), 60);
    EXPECT_LT(GetBValue(pixels.red), 60);
    EXPECT_LT(GetRValue(pixels.black) + GetGValue(pixels.black) + GetBValue(pixels.black), 90);
    EXPECT_EQ(pixels.beyond, RGB(255, 255, 255));
}

}  // namespace e2e

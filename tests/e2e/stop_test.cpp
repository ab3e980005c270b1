// A stop is a stop whatever the server sends: Esc, Cancel and closing the
// window end a download at once whether its body comes with a length, in
// chunks or with neither, and whether the server trickles or has gone
// silent. After Esc or Cancel every control is as it was before the Go.
// The times are printed for the record; the bounds only catch a stop that
// waits for the server: for a trickling body's end, a minute and a half
// away, or a silent server's time-out of 30 s. They leave room for a busy
// machine (the 32-bit programs run in an emulated one).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/Clock_win.h"
#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "retrieval_support.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

struct Framing {
    const char* name;
    bool chunked, sendLength;
};
// Below what a stop that waited for the server would take (30 s at least),
// above what a stop takes on a busy emulated machine.
constexpr double kWaitedForTheServerMs = 20000;

const Framing kFramings[] = {{"length", false, true}, {"chunked", true, false}, {"neither", false, false}};

// A body that has begun: the head and 16 KiB at once, then a quarter of a
// kilobyte every tenth of a second (trickling: the 256 KiB bodies below end
// after a minute and a half) or nothing more (silent).
HttpServer::Response Misbehaving(const Framing& framing, bool silent, const std::string& body, const std::string& type)
{
    HttpServer::Response response;
    response.body = body;
    response.contentType = type;
    response.chunked = framing.chunked;
    response.sendLength = framing.sendLength;
    response.dripAfter = 16 * 1024;
    response.dripStep = 256;
    response.dripEveryMs = silent ? 600000 : 100;
    return response;
}

// A page that names its picture, padded to 256 KiB so it can misbehave too.
std::string LongPage(const HttpServer& server)
{
    return ImagePage(server.Url("/pics/photo.jpg")) + "<!--" + std::string(256 * 1024, '-') + "-->";
}

// A picture of 256 KiB: the grid, then bytes its decoder never reads.
std::string LongPicture()
{
    const std::string grid = Grid();
    return grid + std::string(256 * 1024 - grid.size(), '\0');
}

// Everything about the controls that a Go takes and a stop gives back.
struct ControlsState {
    bool erase, save, go, language, largestSize, address;
    std::string text;
    bool operator==(const ControlsState&) const = default;
};
ControlsState StateOf(const RunningVelorin& app)
{
    return {Enabled(app[ids::EraseButton]), Enabled(app[ids::SaveButton]),     Enabled(app[ids::GoButton]),
            Enabled(app[ids::LanguageBox]), Enabled(app[ids::LargestSizeBox]), Enabled(app[ids::AddressEdit]),
            Text(app[ids::AddressEdit])};
}
std::string Describe(const ControlsState& s)
{
    return std::string("erase ") + (s.erase ? "on" : "off") + ", save " + (s.save ? "on" : "off") + ", go " +
           (s.go ? "on" : "off") + ", language " + (s.language ? "on" : "off") + ", largest " +
           (s.largestSize ? "on" : "off") + ", address " + (s.address ? "on" : "off") + " \"" + s.text + "\"";
}

// Which download misbehaves.
enum class During { Page, Picture };

// Serves the page and the picture, the one `during` names misbehaving.
void ServeGo(HttpServer& server, const Framing& framing, bool silent, During during)
{
    server.Serve("/photos/1/", LongPage(server));
    server.Serve("/pics/photo.jpg", LongPicture(), "image/jpeg");
    if (during == During::Page)
        server.Respond("/photos/1/", Misbehaving(framing, silent, LongPage(server), "text/html"));
    else
        server.Respond("/pics/photo.jpg", Misbehaving(framing, silent, LongPicture(), "image/jpeg"));
}

// Waits until the download `during` names has come in part, with Cancel
// shown (once the download has lasted half a second).
bool DownloadUnderWay(const RunningVelorin& app, const HttpServer& server, During during)
{
    const std::string path = during == During::Page ? "/photos/1/" : "/pics/photo.jpg";
    return WaitUntil(
        [&] {
            const std::vector<std::string> paths = server.Paths();
            return std::find(paths.begin(), paths.end(), path) != paths.end() && Visible(app[ids::CancelButton]) &&
                   Enabled(app[ids::CancelButton]);
        },
        30000);
}

const char* NameOf(During during)
{
    return during == During::Page ? "page" : "picture";
}

// Esc and Cancel, each against every framing and both behaviours, in one
// program: the first row is the session's first Go, so Save must stay
// disabled after it; the window after every stop is the window before it.
TEST(StopAnyFraming, EscAndCancelGiveTheWindowBackAsItWasAtOnce)
{
    HttpServer server;
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    std::printf("%-8s %-9s %-7s %-7s %s\n", "framing", "server", "stop", "during", "to the idle window");
    bool first = true;
    for (const bool byEsc : {true, false}) {
        for (const Framing& framing : kFramings) {
            for (const bool silent : {false, true}) {
                const During during = byEsc ? During::Page : During::Picture;
                SCOPED_TRACE(std::string(framing.name) + (silent ? ", silent" : ", trickling") +
                             (byEsc ? ", Esc" : ", Cancel"));
                server.ClearLog();
                ServeGo(server, framing, silent, during);
                SetText(app[ids::AddressEdit], server.Url("/photos/1/"));
                Sync(app.window);
                const ControlsState before = StateOf(app);
                if (first) {
                    EXPECT_FALSE(before.save) << "Save before the first picture";
                }
                Click(app[ids::GoButton]);
                ASSERT_TRUE(DownloadUnderWay(app, server, during));
                const double stopped = NowMs();
                if (byEsc)
                    PressKeyIn(app.window, VK_ESCAPE);
                else
                    Click(app[ids::CancelButton]);
                ASSERT_TRUE(WaitUntil([&] { return !Visible(app[ids::BusyPanel]); }, 60000));
                const double idle = NowMs() - stopped;
                std::printf("%-8s %-9s %-7s %-7s %6.0f ms\n", framing.name, silent ? "silent" : "trickling",
                            byEsc ? "Esc" : "Cancel", NameOf(during), idle);
                // A stop that waited for the body's end or for the time-out
                // would take 30 s at least.
                EXPECT_LT(idle, kWaitedForTheServerMs);
                const ControlsState after = StateOf(app);
                EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter:  " << Describe(after);
                EXPECT_FALSE(WaitForMessageBox(app.process.Id(), 300));
                first = false;
            }
        }
    }
    // Nothing of the stopped Gos was kept.
    EXPECT_FALSE(FileExists(folder / "page.htm"));
    EXPECT_FALSE(FileExists(folder / "imagetemp.jpg"));

    // The window works on: the same address, on a server that answers at once.
    server.Serve("/photos/1/", LongPage(server));
    server.Serve("/pics/photo.jpg", LongPicture(), "image/jpeg");
    PressKeyIn(app.window, VK_RETURN);
    ASSERT_TRUE(GoEnded(app));
    ExpectGridShown(app);
    EXPECT_TRUE(Enabled(app[ids::SaveButton]));
}

// Closing the window in the middle of a download ends the process as fast
// as a close at rest, whatever the framing and the server.
TEST(StopAnyFraming, ClosingTheWindowEndsTheProcessAsFastAsAtRest)
{
    HttpServer server;
    const auto closeAndTime = [](RunningVelorin& app, double& windowGone, double& processGone) {
        const double closed = NowMs();
        Close(app.window);
        const bool gone = WaitUntil([&] { return !IsWindowVisible(app.window); }, 60000);
        windowGone = NowMs() - closed;
        DWORD code = 1;
        const bool ended = app.process.WaitExit(60000, &code);
        processGone = NowMs() - closed;
        EXPECT_TRUE(gone) << "the window stayed";
        EXPECT_TRUE(ended) << "the process did not end";
        EXPECT_EQ(code, 0u);
    };
    std::printf("%-8s %-9s %-7s %s\n", "framing", "server", "during", "close to: window gone, process ended");
    double restWindow = 0, restProcess = 0;
    {
        TempFolder folder;
        RunningVelorin app = StartVelorin(folder);
        closeAndTime(app, restWindow, restProcess);
        std::printf("%-8s %-9s %-7s %6.0f ms %6.0f ms\n", "-", "-", "at rest", restWindow, restProcess);
    }
    for (const Framing& framing : kFramings) {
        for (const bool silent : {false, true}) {
            const During during = silent ? During::Picture : During::Page;
            SCOPED_TRACE(std::string(framing.name) + (silent ? ", silent" : ", trickling"));
            server.ClearLog();
            ServeGo(server, framing, silent, during);
            TempFolder folder;
            RunningVelorin app = StartVelorin(folder);
            StartGo(app, server.Url("/photos/1/"));
            ASSERT_TRUE(DownloadUnderWay(app, server, during));
            double windowGone = 0, processGone = 0;
            closeAndTime(app, windowGone, processGone);
            std::printf("%-8s %-9s %-7s %6.0f ms %6.0f ms\n", framing.name, silent ? "silent" : "trickling",
                        NameOf(during), windowGone, processGone);
            // A close that waited for the body's end or for the time-out
            // would take 30 s more at least.
            EXPECT_LT(processGone, restProcess + kWaitedForTheServerMs);
            if (during == During::Page) {
                EXPECT_FALSE(FileExists(folder / "page.htm")) << "a page was written";
            }
        }
    }
}

}  // namespace

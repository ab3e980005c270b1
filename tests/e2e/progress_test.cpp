// Long work as a user sees it: the busy panel's bar, its line and Cancel
// during a slow download, Esc or Cancel stopping a Go at any moment, and
// none of it during a quick Go.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "driver/Clock_win.h"
#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "retrieval_support.h"
#include "tests/support/BlackPng.h"

// commctrl.h needs windows.h first, which the driver's headers bring.
#include <commctrl.h>

namespace {

using namespace e2e;
namespace ids = velorin::ids;

// The picture's whole as the line gives it, in each language.
struct Language {
    bool english;
    const char* stored;
    const char* whole;
    const char* of;
    const char* nothingYet;  // before the head of the answer has come
};
const Language kFrench{false, "FR", "96,0 Ko", " sur ", "0 octet reçu"};
const Language kEnglish{true, "EN", "96.0 KB", " of ", "0 bytes received"};

constexpr size_t kSlowPictureSize = 96 * 1024;
// The bar's position for the whole.
constexpr int kWholeBar = 10000;

// A black 8000 x 8000 PNG padded to 96 KiB with a chunk that every decoder
// skips: small on the wire, and a moment to decode, during which the bar
// shows the whole.
std::string SlowPictureBytes()
{
    const std::string png = testsupport::BlackGreyPng(8000, 8000);
    const size_t end = png.size() - 12;  // the IEND chunk
    const size_t padding = kSlowPictureSize - png.size() - 12;
    return png.substr(0, end) + testsupport::PngChunk("zzPd", std::string(padding, '\0')) + png.substr(end);
}

// The body in `steps` equal pieces (the last one shorter), `everyMs` apart.
HttpServer::Response Dripping(const std::string& body, size_t steps, DWORD everyMs, const std::string& type)
{
    HttpServer::Response response;
    response.body = body;
    response.contentType = type;
    response.dripEveryMs = everyMs;
    response.dripStep = (body.size() + steps - 1) / steps;
    return response;
}

void StartIn(const Language& language, const TempFolder& folder, RunningVelorin& app)
{
    WriteWholeFile(folder / "config.ini", std::string("[Parametre]\r\nLangue=") + language.stored + "\r\n");
    app = StartVelorin(folder);
}

// The busy panel's progress at one moment (`at`: NowMs when it was read).
struct PanelMoment {
    double at;
    bool barShown;
    int position;
    std::string line;
    bool cancelShown, cancelEnabled;
};

// The window changes while it is read: the bar counts as shown only when it
// was shown, and its line the same, before and after the other readings (a
// position is then never read with the line of another piece of work).
PanelMoment ReadPanel(const RunningVelorin& app)
{
    const HWND bar = app[ids::TransferBar];
    const HWND cancel = app[ids::CancelButton];
    const double at = NowMs();
    const bool barBefore = Visible(bar);
    const std::string lineBefore = Text(app[ids::ProgressLineLabel]);
    PanelMoment moment{at,
                       false,
                       int(SendMessageW(bar, PBM_GETPOS, 0, 0)),
                       Text(app[ids::ProgressLineLabel]),
                       Visible(cancel),
                       Enabled(cancel)};
    moment.barShown = barBefore && Visible(bar) && moment.line == lineBefore;
    return moment;
}

bool GoEndedNow(const RunningVelorin& app)
{
    return Text(app[ids::AddressEdit]).empty() && Enabled(app[ids::EraseButton]) && !Visible(app[ids::BusyPanel]);
}

// The panel read as often as the window answers, until the Go has ended;
// `eachMoment` sees every reading as it is made.
std::vector<PanelMoment> WatchGo(const RunningVelorin& app, DWORD milliseconds,
                                 const std::function<void(const PanelMoment&)>& eachMoment = nullptr)
{
    std::vector<PanelMoment> moments;
    const bool ended = WaitUntil(
        [&] {
            moments.push_back(ReadPanel(app));
            if (eachMoment) eachMoment(moments.back());
            return GoEndedNow(app);
        },
        milliseconds);
    EXPECT_TRUE(ended) << "the Go did not end";
    return moments;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// With VELORIN_SCREENSHOTS naming a folder, the window as it shows a Go in
// progress is saved there for the README (scripts/screenshots).
class ProgressScreenshot {
public:
    explicit ProgressScreenshot(const Language& language)
    {
        if (const char* folder = std::getenv("VELORIN_SCREENSHOTS"))
            path_ = HostPath(folder) + "\\progress-" + language.stored + ".bmp";
    }
    void Offer(const RunningVelorin& app, const PanelMoment& moment)
    {
        if (path_.empty() || taken_ || !moment.barShown) return;
        if (moment.position < kWholeBar / 3 || moment.position > kWholeBar * 3 / 4) return;
        taken_ = SaveScreenshot(app.window, path_);
    }

private:
    std::string path_;
    bool taken_ = false;
};

class SlowPicture : public testing::TestWithParam<const Language*> {};

// The picture comes in eight known steps, a quarter of a second apart at
// least: once the Go has lasted half a second the bar and its line appear,
// count the bytes up to the whole, with Cancel beside them, and go with the
// panel.
TEST_P(SlowPicture, TheBarAndItsLineCountTheBytesUpToTheWhole)
{
    const Language& language = *GetParam();
    const std::string picture = SlowPictureBytes();
    ASSERT_EQ(picture.size(), kSlowPictureSize);
    // Each piece goes once a reading of the panel has counted the bytes
    // before it, so that every step is seen however slow the machine.
    const std::string pictureLineTail = std::string(language.of) + language.whole;
    std::atomic<int> seenPosition{-1};
    HttpServer::Response dripping = Dripping(picture, 8, 250, "image/png");
    dripping.dripWhen = [&](size_t sent) {
        return seenPosition.load() >= int(std::uint64_t(sent) * kWholeBar / picture.size()) - 1;
    };
    HttpServer server;
    server.Serve("/photos/slow", ImagePage(server.Url("/pics/slow.png")));
    server.Respond("/pics/slow.png", dripping);
    TempFolder folder;
    RunningVelorin app;
    StartIn(language, folder, app);

    ProgressScreenshot screenshot(language);
    StartGo(app, server.Url("/photos/slow"));
    const std::vector<PanelMoment> moments = WatchGo(app, 120000, [&](const PanelMoment& moment) {
        if (moment.barShown && EndsWith(moment.line, pictureLineTail)) seenPosition = moment.position;
        screenshot.Offer(app, moment);
    });

    std::vector<PanelMoment> shown;
    std::copy_if(moments.begin(), moments.end(), std::back_inserter(shown),
                 [](const PanelMoment& m) { return m.barShown; });
    ASSERT_FALSE(shown.empty()) << "no bar during a download of two seconds";
    // On a slow machine the page's download may last long enough to show the
    // bar too, which the picture's transfer then starts again from nothing:
    // the picture's readings are those from the first line counting its bytes.
    shown.erase(shown.begin(), std::find_if(shown.begin(), shown.end(),
                                            [&](const PanelMoment& m) { return EndsWith(m.line, pictureLineTail); }));
    ASSERT_FALSE(shown.empty()) << "no reading of the bar counted the picture's bytes";
    std::vector<int> positions;
    std::set<std::string> lines;
    for (const PanelMoment& moment : shown) {
        positions.push_back(moment.position);
        lines.insert(moment.line);
        EXPECT_TRUE(EndsWith(moment.line, pictureLineTail) || moment.line == language.nothingYet) << moment.line;
        EXPECT_TRUE(moment.cancelShown);
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // The whole shows from the last bytes' arrival until the decoded picture
    // replaces the panel, which on a busy machine may come before the next
    // reading: the last reading is the whole or the step before it.
    EXPECT_GE(positions.back(), kWholeBar * 7 / 8);
    if (positions.back() == kWholeBar) {
        EXPECT_EQ(shown.back().line, std::string(language.whole) + language.of + language.whole);
    }
    EXPECT_GE(lines.size(), 3u) << "the line hardly moved";
    // Cancel may stop the download while it lasts.
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(),
                            [](const PanelMoment& m) { return m.position == kWholeBar || m.cancelEnabled; }));
    std::printf("%zu readings with the bar, %zu distinct lines, %zd showing the whole\n", shown.size(), lines.size(),
                std::count(positions.begin(), positions.end(), kWholeBar));

    // The Go ended as any other: the picture kept whole, the bar gone with the panel.
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.png"), picture);
    EXPECT_FALSE(Visible(app[ids::TransferBar]));
    EXPECT_FALSE(WaitForMessageBox(app.process.Id(), 500));
}

INSTANTIATE_TEST_SUITE_P(Languages, SlowPicture, testing::Values(&kFrench, &kEnglish),
                         [](const testing::TestParamInfo<const Language*>& info) {
                             return info.param->english ? "English" : "French";
                         });

// The bar waits for half a second of a download: a Go on a fast link,
// which ends sooner, never shows it. (On a machine slow enough for a step of
// the Go to last longer, the bar may show, but never sooner.)
TEST(QuickGo, ShowsNoBarInItsFirstHalfSecond)
{
    HttpServer server;
    server.Serve("/photos/quick", ImagePage(server.Url("/pics/quick.jpg")));
    server.Serve("/pics/quick.jpg", Grid(), "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    SetText(app[ids::AddressEdit], server.Url("/photos/quick"));
    Sync(app.window);
    const double clicked = NowMs();
    Click(app[ids::GoButton]);
    const std::vector<PanelMoment> moments = WatchGo(app, 60000);
    const double took = moments.back().at - clicked;
    const auto firstBar = std::find_if(moments.begin(), moments.end(), [](const PanelMoment& m) { return m.barShown; });
    if (firstBar == moments.end()) {
        std::printf("the Go took %.0f ms and showed no bar\n", took);
    } else {
        std::printf("the Go took %.0f ms; its bar showed %.0f ms after the click\n", took, firstBar->at - clicked);
        EXPECT_GE(firstBar->at - clicked, 500.0);
    }
    if (took < 500) {
        EXPECT_EQ(firstBar, moments.end());
    }
    ExpectGridShown(app);
}

struct StopCase {
    const char* name;
    bool duringPage;  // else during the picture
    bool byEsc;       // else by the Cancel button
};

class StoppedGo : public testing::TestWithParam<StopCase> {};

// Esc or Cancel in the middle of a download that has many seconds to go: the
// Go ends at once, without a message, with page.htm, imagetemp.* and the
// picture of the earlier Go as they were and the address still in its
// field, so that Enter tries again.
TEST_P(StoppedGo, EndsAtOnceWithTheFilesThePictureAndTheAddressAsTheyWere)
{
    const StopCase& c = GetParam();
    HttpServer server;
    server.Serve("/photos/earlier", ImagePage(server.Url("/pics/earlier.jpg")));
    server.Serve("/pics/earlier.jpg", Grid(), "image/jpeg");
    // The new page, long enough to come in many steps; the new picture, the grid again.
    const std::string newPage = ImagePage(server.Url("/pics/new.jpg")) + "<!--" + std::string(64 * 1024, '-') + "-->";
    // Each download takes 20 s.
    if (c.duringPage) {
        server.Respond("/photos/new", Dripping(newPage, 40, 500, "text/html"));
    } else {
        server.Serve("/photos/new", newPage);
        server.Respond("/pics/new.jpg", Dripping(Grid(), 40, 500, "image/jpeg"));
    }
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    StartGo(app, server.Url("/photos/earlier"));
    ASSERT_TRUE(GoEnded(app));
    ExpectGridShown(app);
    const std::string pageBefore = ReadWholeFile(folder / "page.htm");
    const std::string pictureBefore = ReadWholeFile(folder / "imagetemp.jpg");

    const std::string address = server.Url("/photos/new");
    StartGo(app, address);
    ASSERT_TRUE(WaitUntil([&] { return Visible(app[ids::CancelButton]) && Enabled(app[ids::CancelButton]); }, 30000));
    const std::vector<std::string> paths = server.Paths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/pics/new.jpg"), c.duringPage ? 0 : 1);
    const double stopped = NowMs();
    if (c.byEsc)
        PressKeyIn(app.window, VK_ESCAPE);
    else
        Click(app[ids::CancelButton]);
    ASSERT_TRUE(WaitUntil([&] { return Enabled(app[ids::AddressEdit]) && !Visible(app[ids::BusyPanel]); }, 30000));
    const double idle = NowMs() - stopped;
    std::printf("from %s to the idle window: %.0f ms\n", c.byEsc ? "Esc" : "Cancel", idle);
    // The download had many seconds to go: the window is back long before
    // the rest could have come. Not a speed check: the figure above is.
    EXPECT_LT(idle, 10000.0);

    EXPECT_FALSE(WaitForMessageBox(app.process.Id(), 1500));
    EXPECT_EQ(Text(app[ids::AddressEdit]), address);
    EXPECT_TRUE(Enabled(app[ids::GoButton]));
    EXPECT_TRUE(Enabled(app[ids::SaveButton]));
    EXPECT_FALSE(Visible(app[ids::TransferBar]));
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), pageBefore);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), pictureBefore);
    ExpectGridShown(app);

    // Enter tries the same address again, on a server that now answers at once.
    server.Serve("/photos/new", newPage);
    server.Serve("/pics/new.jpg", Grid(), "image/jpeg");
    PressKeyIn(app.window, VK_RETURN);
    ASSERT_TRUE(GoEnded(app));
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), newPage);
    ExpectGridShown(app);
}

const StopCase kStopCases[] = {
    {"EscDuringThePage", true, true},
    {"CancelDuringThePage", true, false},
    {"EscDuringThePicture", false, true},
    {"CancelDuringThePicture", false, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, StoppedGo, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// Esc while nothing runs changes nothing: the window stays, as it was.
TEST(Esc, WhileNothingRunsDoesNothing)
{
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    SetText(app[ids::AddressEdit], "http://127.0.0.1:1/photos/typed");
    Sync(app.window);
    PressKeyIn(app.window, VK_ESCAPE);
    Sync(app.window);
    EXPECT_TRUE(app.process.Running());
    EXPECT_TRUE(IsWindowVisible(app.window));
    EXPECT_EQ(Text(app[ids::AddressEdit]), "http://127.0.0.1:1/photos/typed");
    EXPECT_TRUE(Enabled(app[ids::GoButton]));
    EXPECT_FALSE(Visible(app[ids::BusyPanel]));
    EXPECT_FALSE(WaitForMessageBox(app.process.Id(), 500));
}

}  // namespace

// The "largest size" option as a user meets it: off, a Go fetches the
// picture the page's markers name; on, the largest size the page lists of
// the same photo, and the markers' picture when that one cannot be had; the
// choice is kept in config.ini across starts, in either language.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "driver/Clock_win.h"
#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "retrieval_support.h"
#include "tests/win/picture_encoder.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

std::string Sample(const std::string& name)
{
    return ReadWholeFile(HostPath(VELORIN_SOURCE_DIR) + "\\tests\\data\\images\\" + name);
}

std::string EscapedSlashes(const std::string& address)
{
    std::string escaped;
    for (char c : address) escaped += c == '/' ? std::string("\\/") : std::string(1, c);
    return escaped;
}

// The addresses of a photo's sizes on the test server: its preview, a
// larger size with the same secret, and its original with a secret and a
// format of its own.
struct PhotoAddresses {
    std::string preview, large, original;
};

PhotoAddresses PhotoOn(const std::string& number)
{
    return {"/img/" + number + "_4f1c2d3e5a_b.jpg", "/img/" + number + "_4f1c2d3e5a_k.jpg",
            "/img/" + number + "_9a8b7c6d5e_o.png"};
}

// A photo page as photo sites write one: the markers name the preview; the
// inline JSON lists the sizes with escaped slashes and their dimensions; a
// link names the original protocol-relative; and a thumbnail of another
// photo, larger by its letter, stands beside them.
std::string SizesPage(const HttpServer& server, const PhotoAddresses& photo)
{
    const std::string hostRelative = server.Url("").substr(std::string("http:").size());
    return ImagePage(server.Url(photo.preview)) + "<script>{\"sizes\":{\"b\":{\"url\":\"" +
           EscapedSlashes(server.Url(photo.preview)) + "\",\"width\":1024,\"height\":683},\"k\":{\"url\":\"" +
           EscapedSlashes(server.Url(photo.large)) + "\",\"width\":2048,\"height\":1365},\"o\":{\"url\":\"" +
           EscapedSlashes(server.Url(photo.original)) + "\",\"width\":6000,\"height\":4000}}}</script>\n<a href=\"" +
           hostRelative + photo.original + "\">Original</a>\n<img src=\"" + server.Url("/img/99999999999_aaaa_o.jpg") +
           "\">\n";
}

std::vector<std::string> Gets(const std::vector<std::string>& paths)
{
    std::vector<std::string> lines;
    for (const std::string& path : paths) lines.push_back("GET " + path + " HTTP/1.1");
    return lines;
}

std::string StoredChoice(const TempFolder& folder)
{
    char value[64] = {};
    GetPrivateProfileStringA("Parametre", "PlusGrandeTaille", "<none>", value, sizeof(value),
                             (folder / "config.ini").c_str());
    return value;
}

void ExpectNoMessageBox(const RunningVelorin& app)
{
    const auto box = WaitForMessageBox(app.process.Id(), 1000);
    EXPECT_FALSE(box) << box->text;
    if (box) Answer(*box, IDOK);
}

TEST(LargestSize, OffTheMarkersPictureOnTheLargestAndTheMarkersPictureWhenTheLargestFails)
{
    HttpServer server;
    const std::string jpeg = Sample("grid.jpg");
    const std::string png = Sample("grid.png");
    // A photo whose every size is served.
    const PhotoAddresses whole = PhotoOn("52345678901");
    server.Serve("/photos/whole/", SizesPage(server, whole));
    server.Serve(whole.preview, jpeg, "image/jpeg");
    server.Serve(whole.large, jpeg, "image/jpeg");
    server.Serve(whole.original, png, "image/png");
    server.Serve("/img/99999999999_aaaa_o.jpg", jpeg, "image/jpeg");
    // One whose original is not there (404), and one whose original is cut
    // short: its server declares more than it sends.
    const PhotoAddresses missing = PhotoOn("52345678902");
    server.Serve("/photos/missing/", SizesPage(server, missing));
    server.Serve(missing.preview, jpeg, "image/jpeg");
    const PhotoAddresses cut = PhotoOn("52345678903");
    server.Serve("/photos/cut/", SizesPage(server, cut));
    server.Serve(cut.preview, jpeg, "image/jpeg");
    HttpServer::Response shortOriginal;
    shortOriginal.contentType = "image/png";
    shortOriginal.body = png.substr(0, png.size() / 2);
    shortOriginal.declaredLength = int64_t(png.size());
    server.Respond(cut.original, shortOriginal);

    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    // A first start: no choice stored, the option off.
    EXPECT_FALSE(Checked(app[ids::LargestSizeBox]));
    EXPECT_EQ(Text(app[ids::LargestSizeBox]), "Plus grande taille");

    server.ClearLog();
    StartGo(app, server.Url("/photos/whole/"));
    ASSERT_TRUE(GoEnded(app));
    ExpectGridShown(app);
    EXPECT_EQ(server.Log(), Gets({"/photos/whole/", whole.preview}));
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);
    EXPECT_FALSE(FileExists(folder / "imagetemp.png"));

    Tick(app[ids::LargestSizeBox]);
    ASSERT_TRUE(WaitUntil([&] { return StoredChoice(folder) == "1"; }, kPatience));
    EXPECT_TRUE(Checked(app[ids::LargestSizeBox]));

    // The original, in its own format, shown and kept for Save.
    server.ClearLog();
    StartGo(app, server.Url("/photos/whole/"));
    ASSERT_TRUE(GoEnded(app));
    ExpectGridShown(app);
    ExpectNoMessageBox(app);
    EXPECT_EQ(server.Log(), Gets({"/photos/whole/", whole.original}));
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.png"), png);
    EXPECT_TRUE(Enabled(app[ids::SaveButton]));
    EXPECT_TRUE(Checked(app[ids::LargestSizeBox]));
    EXPECT_TRUE(Enabled(app[ids::LargestSizeBox]));
    // With VELORIN_SCREENSHOTS naming a folder, the window as it shows the
    // original is saved there for the README (scripts/screenshots).
    if (const char* shots = std::getenv("VELORIN_SCREENSHOTS")) {
        EXPECT_TRUE(SaveScreenshot(app.window, HostPath(shots) + "\\largest-size.bmp"));
    }

    // An original that cannot be had: the preview instead, without a word.
    for (const auto& [what, page, photo] :
         {std::tuple{"404", "/photos/missing/", missing}, std::tuple{"cut short", "/photos/cut/", cut}}) {
        SCOPED_TRACE(what);
        WriteWholeFile(folder / "imagetemp.jpg", "earlier");
        server.ClearLog();
        StartGo(app, server.Url(page));
        ASSERT_TRUE(GoEnded(app));
        ExpectGridShown(app);
        ExpectNoMessageBox(app);
        EXPECT_EQ(server.Log(), Gets({page, photo.original, photo.preview}));
        EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);
        EXPECT_EQ(ReadWholeFile(folder / "imagetemp.png"), png) << "the earlier original stays as it was";
    }
}

// The choice is kept in config.ini as it is made, and the next start gives
// it back, in French and in English; Space ticks it as any check box.
TEST(LargestSize, TheChoiceIsKeptAcrossStartsInBothLanguages)
{
    TempFolder folder;
    {
        RunningVelorin app = StartVelorin(folder);
        const HWND box = app[ids::LargestSizeBox];
        // Tab from the language box leads to it.
        EXPECT_EQ(GetNextDlgTabItem(app.window, app[ids::LanguageBox], FALSE), box);
        // From the address field: Erase, the language box, the check box
        // (Go and Save are disabled, and Tab passes over them).
        for (int tab = 0; tab < 3; ++tab) {
            const HWND from = FocusOf(app.window);
            PressKeyIn(app.window, VK_TAB);
            ASSERT_TRUE(WaitUntil([&] { return FocusOf(app.window) != from; }, kPatience)) << "Tab " << tab;
        }
        ASSERT_EQ(FocusOf(app.window), box);
        PressKey(box, VK_SPACE);
        ASSERT_TRUE(WaitUntil([&] { return StoredChoice(folder) == "1"; }, kPatience));
        EXPECT_TRUE(Checked(box));
        Close(app.window);
        ASSERT_TRUE(app.process.WaitExit(kPatience));
    }
    {
        RunningVelorin app = StartVelorin(folder);
        EXPECT_TRUE(Checked(app[ids::LargestSizeBox]));
        EXPECT_EQ(Text(app[ids::LargestSizeBox]), "Plus grande taille");
        SelectItem(app[ids::LanguageBox], 1);
        ASSERT_TRUE(WaitUntil([&] { return Text(app[ids::LargestSizeBox]) == "Largest size"; }, kPatience));
        // The language's own write leaves the choice as it was.
        EXPECT_EQ(StoredChoice(folder), "1");
        Tick(app[ids::LargestSizeBox]);
        ASSERT_TRUE(WaitUntil([&] { return StoredChoice(folder) == "0"; }, kPatience));
        Close(app.window);
        ASSERT_TRUE(app.process.WaitExit(kPatience));
    }
    {
        RunningVelorin app = StartVelorin(folder);
        EXPECT_EQ(Text(app[ids::LargestSizeBox]), "Largest size");
        EXPECT_FALSE(Checked(app[ids::LargestSizeBox]));
        Tick(app[ids::LargestSizeBox]);
        ASSERT_TRUE(WaitUntil([&] { return StoredChoice(folder) == "1"; }, kPatience));
        Close(app.window);
        ASSERT_TRUE(app.process.WaitExit(kPatience));
    }
    RunningVelorin app = StartVelorin(folder);
    EXPECT_EQ(Text(app[ids::LargestSizeBox]), "Largest size");
    EXPECT_TRUE(Checked(app[ids::LargestSizeBox]));
}

// The grid with grain in every pixel, which gives its files a photo's size
// rather than the few hundred kilobytes of flat colour.
ui::Raster Grainy(int width, int height)
{
    ui::Raster picture = pictest::Pattern(width, height, true);
    uint32_t seed = 1;
    for (uint32_t& pixel : picture.pixels) {
        seed = seed * 1103515245u + 12345u;
        pixel ^= (seed >> 8) & 0x0F0F0Fu;
    }
    return picture;
}

// A 6000 x 4000 original, as cameras take them, through the option, beside
// the Go that fetches its 1024-pixel preview: the time from Go to the
// picture on screen and the peak memory each Go adds, printed (figures, not
// expectations). Each Go runs in a program of its own, so that each peak is
// its own. Run by hand, in either build, for its figures (the emulated
// machine would take many minutes over it):
//   e2e_tests.exe --gtest_also_run_disabled_tests --gtest_filter='*LargestSize.DISABLED_*'
TEST(LargestSize, DISABLED_A24MegapixelOriginalBesideItsPreviewPrintsTimeAndMemory)
{
    std::string preview, jpeg, png;
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        preview = pictest::EncodeWithSystem(Grainy(1024, 683), GUID_ContainerFormatJpeg);
        const ui::Raster original = Grainy(6000, 4000);
        jpeg = pictest::EncodeWithSystem(original, GUID_ContainerFormatJpeg);
        png = pictest::EncodeWithSystem(original, GUID_ContainerFormatPng);
        CoUninitialize();
    }
    HttpServer server;
    const PhotoAddresses jpegPhoto{"/img/1_ab_b.jpg", "", "/img/1_cd_o.jpg"};
    const PhotoAddresses pngPhoto{"/img/2_ab_b.jpg", "", "/img/2_cd_o.png"};
    for (const PhotoAddresses& photo : {jpegPhoto, pngPhoto}) server.Serve(photo.preview, preview, "image/jpeg");
    server.Serve(jpegPhoto.original, jpeg, "image/jpeg");
    server.Serve(pngPhoto.original, png, "image/png");
    server.Serve("/photos/1/", ImagePage(server.Url(jpegPhoto.preview)) + "<a href=\"" +
                                   server.Url(jpegPhoto.original) + "\">Original</a>");
    server.Serve("/photos/2/", ImagePage(server.Url(pngPhoto.preview)) + "<a href=\"" + server.Url(pngPhoto.original) +
                                   "\">Original</a>");

    const struct {
        const char* what;
        bool largest;
        const char* page;
        size_t bytes;
    } goes[] = {
        {"1024 x 683 preview (JPEG), option off", false, "/photos/1/", preview.size()},
        {"6000 x 4000 original (JPEG)", true, "/photos/1/", jpeg.size()},
        {"6000 x 4000 original (PNG)", true, "/photos/2/", png.size()},
    };
    const double mib = 1024.0 * 1024.0;
    for (const auto& go : goes) {
        SCOPED_TRACE(go.what);
        TempFolder folder;
        WriteWholeFile(folder / "config.ini", std::string("[Parametre]\r\nLangue=FR\r\nPlusGrandeTaille=") +
                                                  (go.largest ? "1" : "0") + "\r\n");
        RunningVelorin app = StartVelorin(folder);
        ASSERT_EQ(Checked(app[ids::LargestSizeBox]), go.largest);
        const MemoryFigures before = MemoryOf(app.process.Id());
        SetText(app[ids::AddressEdit], server.Url(go.page));
        Sync(app.window);
        const double started = NowMs();
        Click(app[ids::GoButton]);
        ASSERT_TRUE(GoEnded(app, 600000));
        ASSERT_TRUE(WaitUntil([&] { return ReadGridPixels(app).Shown(); }, 60000));
        const double shown = NowMs() - started;
        const MemoryFigures after = MemoryOf(app.process.Id());
        std::printf(
            "Largest-size Go (%d-bit program), %s, %.1f MiB: Go to picture shown %.0f ms; the Go added "
            "%.1f MiB to the peak commit (%.1f MiB), %.1f MiB to the peak working set (%.1f MiB)\n",
            int(sizeof(void*) * 8), go.what, double(go.bytes) / mib, shown,
            double(after.peakCommit - before.peakCommit) / mib, double(after.peakCommit) / mib,
            double(after.peakWorkingSet - before.peakWorkingSet) / mib, double(after.peakWorkingSet) / mib);
        EXPECT_GT(after.peakCommit, 0u);
    }
}

}  // namespace

// From a photo page's address to a shown and saved picture, against a local
// HTTP server: both page layouts, the failures a user meets, and saving.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "retrieval_support.h"
#include "tests/win/picture_encoder.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

std::string SourceFolder()
{
    std::string folder = HostPath(VELORIN_SOURCE_DIR) + "\\";
    return folder;
}
std::string Sample(const std::string& name)
{
    return ReadWholeFile(SourceFolder() + "tests\\data\\images\\" + name);
}

std::string PageB(const std::string& pictureUrl)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<title>Photo</title>\n<meta property=\"og:image\" content=\"" +
           pictureUrl + "\" />\n<meta property=\"og:image:width\" content=\"48\" />\n</head>\n<body></body>\n</html>\n";
}

std::string PageA(const std::string& pictureUrl)
{
    return "<html><head>\n<meta property=\"og:image\" content=\"http://127.0.0.1:1/other.jpg\" />\n</head><body>\n"
           "<div class=\"photo\">\n<div class=\"spaceball\" style=\"height:32px\"></div>\n<img src=\"" +
           pictureUrl + "?zz=1\" alt=\"photo\">\n</div>\n</body></html>\n";
}

// Enabled state of the idle window after a Go that ended on one of its own paths.
void ExpectIdleAfterGo(const RunningVelorin& app)
{
    EXPECT_EQ(Text(app[ids::AddressEdit]), "");
    EXPECT_TRUE(Enabled(app[ids::AddressEdit]));
    EXPECT_FALSE(Enabled(app[ids::GoButton]));
    EXPECT_TRUE(Enabled(app[ids::EraseButton]));
    EXPECT_TRUE(Enabled(app[ids::SaveButton]));
    EXPECT_TRUE(Enabled(app[ids::LanguageBox]));
    EXPECT_FALSE(Visible(app[ids::BusyPanel]));
}

void ExpectNoPicture(const RunningVelorin& app)
{
    COLORREF pixel = 0;
    WaitUntil([&] { return (pixel = PixelAt(app[ids::PictureBox], 409 / 8, 273 / 8)) == RGB(255, 255, 255); },
              kPatience);
    EXPECT_EQ(pixel, RGB(255, 255, 255));
}

// A dialog box of the process other than `except` (the overwrite question
// that the save dialog asks in front of itself).
HWND WaitForOtherDialog(DWORD processId, HWND except)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND box : WindowsOf(processId, "#32770", true))
                if (box != except) return (found = box) != nullptr;
            return false;
        },
        10000);
    return found;
}

// Presses Save, waits for the save dialog and gives it `path` (or
// `widePath`) in its name box; returns the dialog once OK is pressed
// (nullptr when it did not come).
HWND SaveAs(const RunningVelorin& app, const std::string& path, std::string* proposed = nullptr,
            const std::wstring* widePath = nullptr)
{
    Click(app[ids::SaveButton]);
    const HWND dialog = WaitForWindow(app.process.Id(), "#32770");
    if (!dialog) return nullptr;
    const HWND name = Control(dialog, 0x47C) ? Control(dialog, 0x47C) : Control(dialog, 0x480);  // file name box
    if (!name) return nullptr;
    // The dialog fills the box with the name it proposes as it finishes
    // opening, which on a slow machine comes after it shows: only then is
    // the name typed, or the proposal would replace it.
    std::string shown;
    WaitUntil([&] { return !(shown = Text(name)).empty(); }, 30000);
    if (proposed) *proposed = shown;
    if (!path.empty()) SetText(name, path);
    // A name no UTF-8 text can hold goes to the box as it is.
    if (widePath) SendMessageW(name, WM_SETTEXT, 0, LPARAM(widePath->c_str()));
    Click(GetDlgItem(dialog, IDOK));
    return dialog;
}

// The names in a folder (its path ending in a separator).
std::set<std::string> Listed(const std::string& folder)
{
    std::set<std::string> names;
    std::stringstream listing(testsupport::ListFolder(folder));
    for (std::string name; std::getline(listing, name, '|');) names.insert(name);
    return names;
}

std::vector<std::string> Gets(std::initializer_list<const char*> paths)
{
    std::vector<std::string> lines;
    for (const char* path : paths) lines.push_back(std::string("GET ") + path + " HTTP/1.1");
    return lines;
}

TEST(Retrieval, LayoutBPageShowsItsPictureAndSavingCopiesItsBytes)
{
    HttpServer server;
    const std::string jpeg = Sample("grid.jpg");
    const std::string page = PageB(server.Url("/pics/6038_z.jpg?zz=1"));
    server.Serve("/photos/justaslice/6038/", page);
    server.Serve("/pics/6038_z.jpg", jpeg, "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    server.ClearLog();

    StartGo(app, server.Url("/photos/justaslice/6038/"));
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), page);
    EXPECT_EQ(server.Log(), Gets({"/photos/justaslice/6038/", "/pics/6038_z.jpg"}));

    // Save under a chosen name: the dialog proposes "image" the first time.
    const std::string saved = folder / "saved.jpg";
    std::string proposed;
    ASSERT_TRUE(SaveAs(app, saved, &proposed));
    EXPECT_EQ(proposed, "image");
    ASSERT_TRUE(WaitUntil([&] { return FileExists(saved) && ReadWholeFile(saved) == jpeg; }, kPatience));

    // The second save proposes the same name and asks before replacing it.
    WriteWholeFile(saved, "older picture");
    const HWND dialog = SaveAs(app, "", &proposed);
    ASSERT_TRUE(dialog);
    // The dialog opens the chosen folder and shows the name chosen last.
    EXPECT_NE(proposed.find("saved.jpg"), std::string::npos) << proposed;
    HWND ask = WaitForOtherDialog(app.process.Id(), dialog);
    ASSERT_TRUE(ask);
    const std::string question = Text(Control(ask, 0xFFFF));
    EXPECT_FALSE(question.empty());
    EXPECT_TRUE(Control(ask, IDYES) && Control(ask, IDNO));
    EXPECT_EQ(ReadWholeFile(saved), "older picture");
    PostMessageW(ask, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(WaitForFileBytes(saved, jpeg, 60000));
}

// A 24-megapixel photo, as today's cameras take them, in the program's
// address space, which the shipped 32-bit build holds to 2 GiB: shown
// scaled and saved whole. The figures it prints (peak memory, the largest
// free block before and after) are the ones to watch in that build.
TEST(Retrieval, A24MegapixelPhotoIsShownAndItsFileKeptWhole)
{
    std::string jpeg;
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        // Grain in every pixel, so that the file has a photo's size rather
        // than the few hundred kilobytes of flat colour.
        ui::Raster picture = pictest::Pattern(6000, 4000, true);
        uint32_t seed = 1;
        for (uint32_t& pixel : picture.pixels) {
            seed = seed * 1103515245u + 12345u;
            pixel ^= (seed >> 8) & 0x0F0F0Fu;
        }
        jpeg = pictest::EncodeWithSystem(picture, GUID_ContainerFormatJpeg);
        CoUninitialize();
    }
    HttpServer server;
    server.Serve("/photos/big/24/", PageB(server.Url("/pics/24mp.jpg")));
    server.Serve("/pics/24mp.jpg", jpeg, "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    const MemoryFigures before = MemoryOf(app.process.Id());

    StartGo(app, server.Url("/photos/big/24/"));
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);

    const MemoryFigures after = MemoryOf(app.process.Id());
    const double mib = 1024.0 * 1024.0;
    std::printf(
        "24-MP Go (%d-bit program, JPEG of %.1f MiB): peak commit %.1f MiB, peak working set %.1f MiB; "
        "largest free block %.1f MiB before the Go, %.1f MiB after\n",
        int(sizeof(void*) * 8), double(jpeg.size()) / mib, double(after.peakCommit) / mib,
        double(after.peakWorkingSet) / mib, double(before.largestFreeBlock) / mib,
        double(after.largestFreeBlock) / mib);
    EXPECT_GT(after.peakWorkingSet, 0u);
}

// Tab from each control of `order` leads to the next one.
void ExpectTabWalk(RunningVelorin& app, std::initializer_list<int> order)
{
    const int* id = order.begin();
    for (const int* next = id + 1; next != order.end(); ++id, ++next)
        EXPECT_EQ(GetNextDlgTabItem(app.window, app[*id], FALSE), app[*next]) << "Tab from control " << *id;
}

// A one-field form as a Windows user expects it: Enter in the address field
// presses Go while Go is enabled (Go is the default button), and Tab walks
// the row of controls in the order they stand on screen.
TEST(Retrieval, EnterInTheAddressFieldPressesGoAndTabWalksTheRow)
{
    HttpServer server;
    const std::string jpeg = Sample("grid.jpg");
    server.Serve("/photos/keys/1/", PageB(server.Url("/pics/keys.jpg")));
    server.Serve("/pics/keys.jpg", jpeg, "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    server.ClearLog();
    const HWND address = app[ids::AddressEdit];

    // An empty field leaves Go disabled: Enter does nothing at all.
    ASSERT_FALSE(Enabled(app[ids::GoButton]));
    PressKey(address, VK_RETURN);
    Sync(app.window);
    EXPECT_FALSE(WaitForMessageBox(app.process.Id(), 1000));
    EXPECT_TRUE(server.Log().empty());
    EXPECT_TRUE(Enabled(app[ids::EraseButton]));

    SetText(address, server.Url("/photos/keys/1/"));
    Sync(app.window);
    ASSERT_TRUE(Enabled(app[ids::GoButton]));
    // Save stays disabled until a picture is shown, and Tab passes over a
    // disabled control as in any dialog.
    ExpectTabWalk(app, {ids::AddressEdit, ids::GoButton, ids::EraseButton, ids::LanguageBox, ids::LargestSizeBox});
    // The address field has the focus from the start, and a real Tab key
    // there moves it to Go.
    EXPECT_EQ(FocusOf(app.window), address);
    PressKey(address, VK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return FocusOf(app.window) == app[ids::GoButton]; }, kPatience));

    PressKey(address, VK_RETURN);
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);
    EXPECT_EQ(server.Log(), Gets({"/photos/keys/1/", "/pics/keys.jpg"}));
    // The address field was disabled during the Go: it has the focus again,
    // ready for the next address.
    EXPECT_EQ(FocusOf(app.window), address);
    // The Go emptied the address, so Go is disabled and skipped, and the
    // picture enabled Save; after the last control Tab comes back round.
    ExpectTabWalk(app, {ids::AddressEdit, ids::EraseButton, ids::SaveButton, ids::LanguageBox, ids::LargestSizeBox,
                        ids::AddressEdit});
}

TEST(Retrieval, LayoutAPageThenAPageWithoutMarkerFetchesThePreviousPictureAgain)
{
    HttpServer server;
    const std::string png = Sample("grid.png");
    server.Serve("/photos/a", PageA(server.Url("/pics/grid_b.png")));
    server.Serve("/pics/grid_b.png", png, "image/png");
    server.Serve("/photos/moved", "<html><body>This photo has moved.</body></html>");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    server.ClearLog();

    StartGo(app, server.Url("/photos/a"));
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.png"), png);

    StartGo(app, server.Url("/photos/moved"));
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(server.Log(), Gets({"/photos/a", "/pics/grid_b.png", "/photos/moved", "/pics/grid_b.png"}));

    // "Efface!" clears the address and the picture and disables saving; the
    // picture's address is forgotten, so a page without marker now finds nothing.
    Click(app[ids::EraseButton]);
    Sync(app.window);
    EXPECT_FALSE(Enabled(app[ids::SaveButton]));
    ExpectNoPicture(app);
    server.ClearLog();
    StartGo(app, server.Url("/photos/moved"));
    const auto box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Erreur durant le téléchargement");
    Answer(*box, IDOK);
    ASSERT_TRUE(GoEnded(app));
    EXPECT_EQ(server.Log(), Gets({"/photos/moved"}));
}

TEST(Retrieval, FailuresShowTheirMessagesAndLeaveTheWindowUsable)
{
    HttpServer server;
    const std::string jpeg = Sample("grid.jpg");
    server.Serve("/photos/upper", PageB(server.Url("/pics/P.JPG")));
    server.Serve("/pics/P.JPG", jpeg, "image/jpeg");
    server.Serve("/photos/jpeg", PageB(server.Url("/pics/p.jpeg")));
    server.Serve("/pics/p.jpeg", jpeg, "image/jpeg");
    server.Serve("/photos/gone", PageB(server.Url("/pics/gone.jpg")));
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);

    // A page that is not there.
    StartGo(app, server.Url("/photos/none"));
    auto box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Erreur durant le téléchargement");
    EXPECT_EQ(box->title, "Velorin");
    EXPECT_EQ(box->icon, "");  // the plain box has no icon
    Answer(*box, IDOK);
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    EXPECT_FALSE(FileExists(folder / "imagetemp.jpg"));

    // A picture that is not there: the same message, no picture.
    StartGo(app, server.Url("/photos/gone"));
    box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Erreur durant le téléchargement");
    Answer(*box, IDOK);
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectNoPicture(app);
    EXPECT_FALSE(FileExists(folder / "imagetemp.jpg")) << "the server's error page is not kept as the picture";

    // Upper-case JPG is shown as JPEG.
    StartGo(app, server.Url("/photos/upper"));
    ASSERT_TRUE(GoEnded(app));
    ExpectGridShown(app);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.JPG"), jpeg);

    // .jpeg gives the extension "peg", which no decoder has; the error box
    // comes, and the window is left usable.
    StartGo(app, server.Url("/photos/jpeg"));
    box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Unknown picture file extension (.peg)");
    EXPECT_EQ(box->icon, "error");
    Answer(*box, IDOK);
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.peg"), jpeg);

    // And a further Go works.
    StartGo(app, server.Url("/photos/upper"));
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);

    // No partial download is left behind.
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder / "*.tmp").c_str(), &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << data.cFileName;
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

}  // namespace

namespace {

// A name no ANSI code page spells whole: CJK, Cyrillic and a symbol.
const char kOtherScripts[] = "写真 Фото ✓";

// `stem` followed by as many x as make `folder` + name + ".jpg" exactly
// `length` UTF-16 characters long.
std::string NameOfPathLength(const std::string& folder, const std::string& stem, size_t length)
{
    const size_t used = testsupport::Wide(folder + stem + ".jpg").size();
    return stem + std::string(length > used ? length - used : 0, 'x') + ".jpg";
}

}  // namespace

// A user whose folders are named in another script than the system's code
// page: the program lives in such a folder and writes its page and picture
// there, and Save keeps every name, up to and past the length where paths
// have to be given to the system in their long form (MAX_PATH, 260
// characters with the terminator). A name that cannot be written is said,
// and the file under it stays as it was.
TEST(Retrieval, InAFolderNamedInAnyScriptTheGoWritesThereAndSaveKeepsEveryName)
{
    HttpServer server;
    const std::string jpeg = Sample("grid.jpg");
    const std::string page = PageB(server.Url("/pics/6038_z.jpg"));
    server.Serve("/photos/scripts/1/", page);
    server.Serve("/pics/6038_z.jpg", jpeg, "image/jpeg");
    TempFolder folder(kOtherScripts);
    ASSERT_TRUE(AnsiCodePageLoses(folder.Path()));
    RunningVelorin app = StartVelorin(folder);

    StartGo(app, server.Url("/photos/scripts/1/"));
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), page);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);

    const std::string target = folder / "保存 Сохранить ✓\\";
    ASSERT_TRUE(MakeFolder(target));
    const struct {
        const char* what;
        std::string name;
    } names[] = {
        {"accents, CJK and a symbol", "été 写真 ✓.jpg"},
        {"a character beyond the first plane (two UTF-16 units)", "\U0001F4F7 Фото.jpg"},
        {"the longest plain path: 259 characters", NameOfPathLength(target, "長い", 259)},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.what);
        const std::string saved = target + n.name;
        const HWND dialog = SaveAs(app, saved);
        ASSERT_TRUE(dialog);
        // The dialog goes, then the copy is made (an emulated machine takes its time).
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 60000)) << saved;
        EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(saved) == jpeg; }, 60000)) << saved;
        const auto box = WaitForMessageBox(app.process.Id(), 500);
        EXPECT_FALSE(box) << saved << ": " << box->text;
        if (box) Answer(*box, IDOK);
    }

    // A file that cannot be replaced (another program holds it open without
    // sharing): the error names it, and it keeps its bytes.
    const std::string kept = target + "使用中 Занят.jpg";
    WriteWholeFile(kept, "older picture");
    Process holder = Process::Start(Quote(BuildFolder() + "file_holder.exe") + " " + Quote(kept), folder.Path());
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(kept).empty(); }, kPatience)) << "the file is not held";
    const HWND dialog = SaveAs(app, kept);
    ASSERT_TRUE(dialog);
    const HWND ask = WaitForOtherDialog(app.process.Id(), dialog);
    ASSERT_TRUE(ask);
    PostMessageW(ask, WM_COMMAND, IDYES, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(ask) && !IsWindowVisible(dialog); }, kPatience));
    const auto box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Velorin");
    EXPECT_EQ(box->icon, "error");
    EXPECT_EQ(box->text.rfind("Cannot create file \"" + kept + "\". ", 0), 0u) << box->text;
    Answer(*box, IDOK);
    holder.Kill();
    EXPECT_EQ(ReadWholeFile(kept), "older picture");

    // A name holding half a character (a lone UTF-16 surrogate, which the
    // file system takes) cannot be carried exactly: it is refused, named,
    // and nothing is written under it or under any other name.
    const std::wstring halfName = testsupport::Wide(target) + L"bad\xD83Dname.jpg";
    const HWND halfDialog = SaveAs(app, "", nullptr, &halfName);
    ASSERT_TRUE(halfDialog);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(halfDialog) || !IsWindowVisible(halfDialog); }, 60000));
    const auto refused = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->icon, "error");
    EXPECT_EQ(refused->text.rfind("Cannot create file \"" + target + "bad\uFFFDname.jpg\". ", 0), 0u) << refused->text;
    Answer(*refused, IDOK);

    // Nothing half-written is left beside the files, and nothing else was written.
    std::set<std::string> expected = {"使用中 Занят.jpg"};
    for (const auto& n : names) expected.insert(n.name);
    EXPECT_EQ(Listed(target), expected);
}

// Names as long as a name may be (255 characters), whose copy is made
// beside them first under a name of its own that must fit there too. They
// go to the root of the drive: Wine's save dialog cannot take a path past
// MAX_PATH, so such names are only ever chosen near a drive's root there.
// (ASCII: Wine keeps a name in UTF-8 on its host, where 255 bytes is the
// most.) Each name begins with this process's number, and goes at the end.
TEST(Retrieval, SaveKeepsNamesAsLongAsANameMayBe)
{
    HttpServer server;
    server.Serve("/photos/1/", ImagePage(server.Url("/pics/1.jpg")));
    server.Serve("/pics/1.jpg", Grid(), "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    StartGo(app, server.Url("/photos/1/"));
    ASSERT_TRUE(GoEnded(app));

    const std::string root = "C:\\";
    const std::set<std::string> before = Listed(root);
    const std::string stem = "velorin" + std::to_string(GetCurrentProcessId());
    std::set<std::string> names;
    struct Cleanup {
        const std::string& root;
        std::set<std::string>& names;
        ~Cleanup()
        {
            for (const std::string& name : names) DeleteFileW(testsupport::Wide(root + name).c_str());
        }
    } cleanup{root, names};
    for (size_t length : {247u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = stem + std::string(length - stem.size() - 4, 'n') + ".jpg";
        names.insert(name);
        const HWND dialog = SaveAs(app, root + name);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 60000));
        EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(root + name) == Grid(); }, 60000));
        const auto box = WaitForMessageBox(app.process.Id(), 500);
        EXPECT_FALSE(box) << box->text;
        if (box) Answer(*box, IDOK);
    }
    // Nothing is left beside them.
    std::set<std::string> expected = before;
    expected.insert(names.begin(), names.end());
    EXPECT_EQ(Listed(root), expected);
}

// An address typed beyond ASCII, and a page that names its picture so, as a
// user of any script meets them: both go out as a browser sends them (UTF-8,
// percent-encoded), and the picture's file takes its extension from the
// address as the page wrote it.
TEST(Retrieval, AnAddressAndAPictureNamedBeyondAsciiGoOutAsABrowserSendsThem)
{
    HttpServer server;
    const std::string jpeg = Sample("grid.jpg");
    const std::string page = PageB(server.Url("/img/εικόνα_b.jpg"));
    server.Serve("/%D1%84%D0%BE%D1%82%D0%BE%20caf%C3%A9.html", page);
    server.Serve("/img/%CE%B5%CE%B9%CE%BA%CF%8C%CE%BD%CE%B1_b.jpg", jpeg, "image/jpeg");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    server.ClearLog();

    const std::string typed = server.Url("/фото café.html");
    ASSERT_TRUE(AnsiCodePageLoses(typed));
    StartGo(app, typed);
    ASSERT_TRUE(GoEnded(app));
    ExpectIdleAfterGo(app);
    ExpectGridShown(app);
    EXPECT_EQ(server.Log(),
              Gets({"/%D1%84%D0%BE%D1%82%D0%BE%20caf%C3%A9.html", "/img/%CE%B5%CE%B9%CE%BA%CF%8C%CE%BD%CE%B1_b.jpg"}));
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), page);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), jpeg);
}

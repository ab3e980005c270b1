// Velorin's main window as a user meets it: first start, left-overs of an
// update, carried libraries, caption, language and its settings file.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "driver/UpdateServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "main/window/Language.h"
#include "toolkit/Handles_win.h"
#include "toolkit/Picture_win.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

const int kHiddenControls[] = {ids::PointerLabel, ids::FindPictureButton, ids::PictureStepButton, ids::UpdateButton};

bool HasCaption(const ids::ControlEntry& control)
{
    return control.id != ids::kNoWindow && std::string(control.french) != ids::kNoCaption;
}

std::map<int, std::string> Captions(const RunningVelorin& app)
{
    std::map<int, std::string> captions;
    for (const ids::ControlEntry& control : ids::kControls)
        if (HasCaption(control)) captions[control.id] = Text(app[control.id]);
    return captions;
}

// Every control with a caption shows the one of the language, as the control
// table gives it. The busy panel's two labels are the exception of a fresh
// start: the update check leaves them at their French captions whatever the
// language, until the language is applied again.
void ExpectLanguage(const RunningVelorin& app, bool english, bool freshStart = false)
{
    auto expected = [&](const ids::ControlEntry& control) {
        const bool panelLabel = control.id == ids::BusyStatusLabel || control.id == ids::BusySecondLineLabel;
        const bool inEnglish = english && !(freshStart && panelLabel);
        return std::string(inEnglish ? control.english : control.french);
    };
    // A language chosen a moment ago may still be on its way to the controls.
    WaitUntil(
        [&] {
            for (const ids::ControlEntry& control : ids::kControls)
                if (HasCaption(control) && Text(app[control.id]) != expected(control)) return false;
            return Visible(app[ids::EnglishDonateImageBottom]) == english &&
                   Visible(app[ids::FrenchDonateImageBottom]) == !english;
        },
        5000);
    for (const ids::ControlEntry& control : ids::kControls) {
        if (!HasCaption(control)) continue;
        EXPECT_EQ(Text(app[control.id]), expected(control)) << control.name;
    }
    for (int id : {ids::FrenchDonateImageLeft, ids::FrenchDonateImageRight, ids::FrenchDonateImageBottom})
        EXPECT_EQ(Visible(app[id]), !english) << id;
    for (int id : {ids::EnglishDonateImageLeft, ids::EnglishDonateImageRight, ids::EnglishDonateImageBottom})
        EXPECT_EQ(Visible(app[id]), english) << id;
}

void ExpectHiddenControlsHidden(const RunningVelorin& app)
{
    for (int id : kHiddenControls) {
        ASSERT_NE(app[id], nullptr) << id;
        EXPECT_FALSE(Visible(app[id])) << id;
    }
}

std::string StoredLanguage(const TempFolder& folder)
{
    char value[64] = {};
    GetPrivateProfileStringA("Parametre", "Langue", "<none>", value, sizeof(value), (folder / "config.ini").c_str());
    return value;
}

TEST(Window, FirstStartWritesLibrariesSettingsAndCaption)
{
    ASSERT_EQ(GetACP(), 1252u);
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);

    EXPECT_EQ(Text(app.window), "Velorin Version: 1.0.0.0");
    // Files may be dropped on it (the style that the shell's drop looks for).
    EXPECT_TRUE(GetWindowLongA(app.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    for (const char* name : {"libeay32.dll", "libssl32.dll", "ssleay32.dll", "TUTIL32.DLL"})
        EXPECT_TRUE(FileExists(folder / name)) << name;
    EXPECT_EQ(ReadWholeFile(folder / "libssl32.dll"), ReadWholeFile(folder / "ssleay32.dll"));
    EXPECT_NE(ReadWholeFile(folder / "libeay32.dll"), ReadWholeFile(folder / "ssleay32.dll"));
    WaitUntil([&] { return StoredLanguage(folder) == "FR"; }, 5000);
    EXPECT_EQ(StoredLanguage(folder), "FR");
    EXPECT_NE(ReadWholeFile(folder / "config.ini").find("[Parametre]"), std::string::npos);

    // The control table names every control of the window, and only those.
    std::multiset<int> tableIds;
    for (const ids::ControlEntry& control : ids::kControls)
        if (control.id != ids::kNoWindow) tableIds.insert(control.id);
    EXPECT_EQ(ControlIdsIn(app.window), tableIds);

    // Start state of the controls.
    ExpectLanguage(app, false);
    EXPECT_EQ(Text(app[ids::GoButton]), "<--Go!");
    EXPECT_FALSE(Enabled(app[ids::GoButton]));
    EXPECT_FALSE(Enabled(app[ids::SaveButton]));
    EXPECT_TRUE(Enabled(app[ids::EraseButton]));
    EXPECT_TRUE(Enabled(app[ids::AddressEdit]));
    EXPECT_EQ(Text(app[ids::AddressEdit]), "");
    EXPECT_EQ(SelectedItem(app[ids::LanguageBox]), 0);
    EXPECT_FALSE(Visible(app[ids::BusyPanel]));
    ExpectHiddenControlsHidden(app);

    // The client area is 481 x 692 at 96 DPI, and the picture area is white.
    RECT client;
    GetClientRect(app.window, &client);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(client.right, MulDiv(481, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(692, dpi, 96));
    EXPECT_EQ(PixelAt(app[ids::PictureBox], 100, 100), RGB(255, 255, 255));

    // A second start writes nothing more: the libraries are kept as they are.
    Close(app.window);
    ASSERT_TRUE(app.process.WaitExit(kPatience));
    WriteWholeFile(folder / "TUTIL32.DLL", "kept");
    RunningVelorin again = StartVelorin(folder);
    EXPECT_EQ(ReadWholeFile(folder / "TUTIL32.DLL"), "kept");
}

// A donation picture as the window showed it when it decoded its JPEG at
// start: the JPEG decoded by the system, fitted into the box, resampled and
// laid over the window's colour.
ui::Raster DonationPictureFromJpeg(const std::string& jpegName, int boxWidth, int boxHeight)
{
    const std::string bytes = ReadWholeFile(HostPath(VELORIN_SOURCE_DIR "/resources/") + jpegName);
    const ui::Raster decoded = ui::DecodeWithSystem(bytes.data(), bytes.size());
    const ui::Size fit = ui::FitSize(decoded.width, decoded.height, boxWidth, boxHeight);
    ui::Raster shown = ui::Resample(decoded, fit.width, fit.height);
    const COLORREF back = GetSysColor(COLOR_BTNFACE);
    ui::FlattenOnto(shown, uint32_t(GetRValue(back)) << 16 | uint32_t(GetGValue(back)) << 8 | GetBValue(back));
    return shown;
}

// The largest difference of one colour channel between the box on screen
// and the picture, with the window's colour below and beside the picture.
int LargestDifference(const ScreenPixels& box, const ui::Raster& picture)
{
    const COLORREF back = GetSysColor(COLOR_BTNFACE);
    const DWORD background = DWORD(GetRValue(back)) << 16 | DWORD(GetGValue(back)) << 8 | GetBValue(back);
    int largest = 0;
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            const bool inside = x < picture.width && y < picture.height;
            const DWORD expected = inside ? picture.At(x, y) & 0xFFFFFF : background;
            for (int shift = 0; shift < 24; shift += 8) {
                const int difference = int((box.At(x, y) >> shift) & 0xFF) - int((expected >> shift) & 0xFF);
                largest = std::max(largest, std::abs(difference));
            }
        }
    }
    return largest;
}

// The window carries its donation pictures ready to show; they must look as
// the JPEGs they were made from did when the window decoded those at start.
// The JPEG decoder of the script that made them may round a level apart from
// the system's, hence the small tolerance.
// The program as built by default, with no update server of its own: its
// first start, the first thing a user sees, shows no box and asks nobody.
TEST(Window, ABuildWithoutAnUpdateServerAsksNobodyAndShowsNoBox)
{
    UpdateServer& server = UpdateServer::Get();
    server.Start();
    server.Http().ClearLog();
    TempFolder folder;
    ASSERT_TRUE(CopyFileA((BuildFolder() + "Velorin.exe").c_str(), (folder / "Velorin.exe").c_str(), FALSE));
    RunningVelorin app = StartVelorin(folder, "", false);
    EXPECT_FALSE(WaitForMessageBox(app.process.Id(), 5000));
    EXPECT_TRUE(server.Http().Log().empty());
    EXPECT_FALSE(Visible(app[ids::BusyPanel]));
    for (int id : {ids::EraseButton, ids::LanguageBox, ids::AddressEdit}) EXPECT_TRUE(Enabled(app[id])) << id;
    SetText(app[ids::AddressEdit], "http://127.0.0.1:1/page");
    EXPECT_TRUE(Enabled(app[ids::GoButton]));
}

TEST(Window, DonationPicturesLookAsTheirJpegsScaledIntoTheirBoxes)
{
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    const struct {
        int languageItem;
        const char* jpeg;
        std::vector<int> pictures;
    } languages[] = {
        {0, "donate_fr.jpg", {ids::FrenchDonateImageLeft, ids::FrenchDonateImageRight, ids::FrenchDonateImageBottom}},
        {1,
         "donate_en.jpg",
         {ids::EnglishDonateImageLeft, ids::EnglishDonateImageRight, ids::EnglishDonateImageBottom}}};
    for (const auto& language : languages) {
        SelectItem(app[ids::LanguageBox], language.languageItem);
        Sync(app.window);
        for (int id : language.pictures) {
            const HWND box = app[id];
            RECT client{};
            GetClientRect(box, &client);
            const ui::Raster expected = DonationPictureFromJpeg(language.jpeg, client.right, client.bottom);
            // A picture just shown reaches the screen once the window has
            // painted it and the system has copied it out.
            int difference = 0;
            WaitUntil(
                [&] {
                    difference = LargestDifference(ClientAreaOnScreen(box), expected);
                    return difference <= 2;
                },
                5000);
            EXPECT_LE(difference, 2) << language.jpeg << " in control " << id;
        }
    }
}

std::set<std::string> LoadedLibraries(DWORD processId)
{
    const ui::KernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!process || !EnumProcessModulesEx(process.Get(), modules.data(), DWORD(modules.size() * sizeof(HMODULE)),
                                          &needed, LIST_MODULES_ALL))
        throw std::runtime_error("cannot list the libraries of the process");
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    std::set<std::string> names;
    for (HMODULE module : modules) {
        char name[MAX_PATH] = {};
        if (GetModuleBaseNameA(process.Get(), module, name, sizeof(name))) names.insert(CharLowerA(name));
    }
    return names;
}

// A start loads only what the window and the update check use: the picture
// decoders, the download, the save dialog and GDI+ wait for their first use.
TEST(Window, StartLoadsNoLibraryOfTheGoOrOfTheSaveDialog)
{
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    const std::set<std::string> loaded = LoadedLibraries(app.process.Id());
    ASSERT_TRUE(loaded.count("velorin.exe"));
    for (const char* unused : {"gdiplus.dll", "urlmon.dll", "wininet.dll", "windowscodecs.dll", "comdlg32.dll"})
        EXPECT_FALSE(loaded.count(unused)) << unused;
}

// The folder's name: the usual one, and one in scripts that the ANSI code
// page cannot spell (CJK, Cyrillic, a symbol), as a user's own or OneDrive
// folder may be.
const char* const kFolderNames[] = {"", "写真 Фото ✓"};

class LeftOvers : public testing::TestWithParam<const char*> {};

TEST_P(LeftOvers, GoAtStartAndCloseKeepsTheNewProgram)
{
    TempFolder folder(GetParam());
    if (*GetParam()) {
        ASSERT_TRUE(AnsiCodePageLoses(folder.Path()));
    }
    for (const char* name : {"Upgrade.exe", "Velorin.new", "Velorin.gz", "Velorin.exe.old"})
        WriteWholeFile(folder / name, "left over");
    RunningVelorin app = StartVelorin(folder);
    for (const char* name : {"Upgrade.exe", "Velorin.new", "Velorin.gz", "Velorin.exe.old"})
        EXPECT_FALSE(FileExists(folder / name)) << name;

    for (const char* name : {"Upgrade.exe", "Velorin.new", "Velorin.gz"}) WriteWholeFile(folder / name, "again");
    Close(app.window);
    DWORD code = 99;
    ASSERT_TRUE(app.process.WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(FileExists(folder / "Upgrade.exe"));
    EXPECT_FALSE(FileExists(folder / "Velorin.gz"));
    EXPECT_EQ(ReadWholeFile(folder / "Velorin.new"), "again");
}

INSTANTIATE_TEST_SUITE_P(Folders, LeftOvers, testing::ValuesIn(kFolderNames),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return *info.param ? "NamedInAnyScript" : "Plain";
                         });

// A program folder named in scripts that the ANSI code page cannot spell:
// the program finds its own path, writes its carried files and settings
// there and keeps the language from one start to the next.
TEST(Window, AProgramFolderNamedInAnyScriptHoldsItsFilesAndKeepsTheLanguage)
{
    TempFolder folder(kFolderNames[1]);
    ASSERT_TRUE(AnsiCodePageLoses(folder.Path()));
    RunningVelorin app = StartVelorin(folder);

    EXPECT_EQ(Text(app.window), "Velorin Version: 1.0.0.0");
    // Files may be dropped on it (the style that the shell's drop looks for).
    EXPECT_TRUE(GetWindowLongA(app.window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    for (const char* name : {"libeay32.dll", "libssl32.dll", "ssleay32.dll", "TUTIL32.DLL"})
        EXPECT_GT(ReadWholeFile(folder / name).size(), 1000u) << name;
    // The settings file keeps the bytes that every version writes and reads.
    EXPECT_EQ(ReadWholeFile(folder / "config.ini"), "[Parametre]\r\nLangue=FR\r\n");

    SelectItem(app[ids::LanguageBox], 1);
    Sync(app.window);
    EXPECT_EQ(Text(app[ids::EraseButton]), "Erase!");
    EXPECT_EQ(ReadWholeFile(folder / "config.ini"), "[Parametre]\r\nLangue=EN\r\n");

    Close(app.window);
    ASSERT_TRUE(app.process.WaitExit(kPatience));
    RunningVelorin again = StartVelorin(folder);
    EXPECT_EQ(Text(again[ids::EraseButton]), "Erase!");
    EXPECT_EQ(SelectedItem(again[ids::LanguageBox]), 1);
}

TEST(Window, ExistingLibraryIsNeverReplacedAndTheOthersAreWritten)
{
    TempFolder folder;
    WriteWholeFile(folder / "libeay32.dll", "");
    RunningVelorin app = StartVelorin(folder);
    EXPECT_EQ(ReadWholeFile(folder / "libeay32.dll"), "");
    for (const char* name : {"libssl32.dll", "ssleay32.dll", "TUTIL32.DLL"}) {
        ASSERT_TRUE(FileExists(folder / name)) << name;
        EXPECT_GT(ReadWholeFile(folder / name).size(), 1000u) << name;
    }
}

// Starts Velorin where a folder stands in place of a file it writes at start,
// so that writing that file fails (even for a test run as root).
Process StartWithFolderInPlaceOf(const TempFolder& folder, const std::string& name)
{
    if (!CreateDirectoryA((folder / name).c_str(), nullptr)) throw std::runtime_error("cannot create " + name);
    folder.CopyProgram("Velorin.exe");
    UpdateServer::Get().Start();  // the update check still runs after such an error
    return Process::Start(Quote(folder / "Velorin.exe"), folder.Path());
}

// A library that cannot be written (here a folder stands in its place, which
// also works for a test run as root) stops the start-up steps after it.
TEST(Window, UnwritableLibraryShowsTheErrorAndTheWindowStillWorks)
{
    TempFolder folder;
    Process process = StartWithFolderInPlaceOf(folder, "libssl32.dll");
    auto box = WaitForMessageBox(process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Velorin");
    EXPECT_EQ(box->icon, "error");
    EXPECT_EQ(box->text.rfind(std::string("Cannot create file \"").append(folder / "libssl32.dll").append("\". "), 0),
              0u)
        << box->text;
    Answer(*box, IDOK);

    HWND window = WaitForWindow(process.Id(), ids::kMainWindowClass);
    ASSERT_TRUE(window);
    Sync(window);
    EXPECT_EQ(Text(window), "Velorin");
    EXPECT_TRUE(FileExists(folder / "libeay32.dll"));
    EXPECT_FALSE(FileExists(folder / "ssleay32.dll"));
    EXPECT_FALSE(FileExists(folder / "TUTIL32.DLL"));
    EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    // The language still works.
    SelectItem(Control(window, ids::LanguageBox), 1);
    Sync(window);
    WaitUntil([&] { return Text(Control(window, ids::EraseButton)) == "Erase!"; }, 5000);
    EXPECT_EQ(Text(Control(window, ids::EraseButton)), "Erase!");
    WaitUntil([&] { return StoredLanguage(folder) == "EN"; }, 5000);
    EXPECT_EQ(StoredLanguage(folder), "EN");
}

TEST(Window, SettingsFileThatCannotBeWrittenShowsTheErrorOnce)
{
    TempFolder folder;
    Process process = StartWithFolderInPlaceOf(folder, "config.ini");
    auto box = WaitForMessageBox(process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Velorin");
    EXPECT_EQ(box->text, std::string("Unable to write to ").append(folder / "config.ini"));
    EXPECT_EQ(box->icon, "error");
    Answer(*box, IDOK);
    HWND window = WaitForWindow(process.Id(), ids::kMainWindowClass);
    ASSERT_TRUE(window);
    EXPECT_EQ(Text(window), "Velorin Version: 1.0.0.0");
}

struct StoredLanguageCase {
    const char* stored;
    bool english;
    const char* rewritten;
};

class StoredLanguageAtStart : public ::testing::TestWithParam<StoredLanguageCase> {};

TEST_P(StoredLanguageAtStart, OpensInTheStoredLanguageAndWritesItBack)
{
    const auto& c = GetParam();
    TempFolder folder;
    WriteWholeFile(folder / "config.ini",
                   std::string("[Parametre]\r\nLangue=") + c.stored + "\r\n[Autre]\r\nCle=1\r\n");
    RunningVelorin app = StartVelorin(folder);
    EXPECT_EQ(SelectedItem(app[ids::LanguageBox]), c.english ? 1 : 0);
    ExpectLanguage(app, c.english, true);
    EXPECT_EQ(StoredLanguage(folder), c.rewritten);
    // Other content of the file is left alone.
    char other[16] = {};
    GetPrivateProfileStringA("Autre", "Cle", "", other, sizeof(other), (folder / "config.ini").c_str());
    EXPECT_STREQ(other, "1");
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLanguageAtStart,
                         ::testing::Values(StoredLanguageCase{"EN", true, "EN"}, StoredLanguageCase{"en", false, "FR"},
                                           StoredLanguageCase{"En", false, "FR"}, StoredLanguageCase{"", false, "FR"},
                                           StoredLanguageCase{"DE", false, "FR"}),
                         [](const auto& info) {
                             const std::string stored = info.param.stored;
                             return stored.empty() ? std::string("Empty") : stored;
                         });

TEST(Window, SwitchingToEnglishAndBackRestoresTheStartTexts)
{
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    const auto start = Captions(app);

    SelectItem(app[ids::LanguageBox], 1);
    Sync(app.window);
    ExpectLanguage(app, true);
    WaitUntil([&] { return StoredLanguage(folder) == "EN"; }, 5000);
    EXPECT_EQ(StoredLanguage(folder), "EN");
    ExpectHiddenControlsHidden(app);

    SelectItem(app[ids::LanguageBox], 0);
    Sync(app.window);
    EXPECT_EQ(Captions(app), start);
    ExpectLanguage(app, false);
    WaitUntil([&] { return StoredLanguage(folder) == "FR"; }, 5000);
    EXPECT_EQ(StoredLanguage(folder), "FR");
}

TEST(Window, TypedLanguageTextIsCompletedOrMeansEnglish)
{
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder);
    HWND combo = app[ids::LanguageBox];

    TypeInto(combo, "Xyz");
    Sync(app.window);
    WaitUntil([&] { return SelectedItem(combo) == -1 && Text(combo) == "Xyz"; }, 5000);
    EXPECT_EQ(SelectedItem(combo), -1);
    EXPECT_EQ(Text(combo), "Xyz");
    ExpectLanguage(app, true);
    WaitUntil([&] { return StoredLanguage(folder) == "EN"; }, 5000);
    EXPECT_EQ(StoredLanguage(folder), "EN");

    TypeInto(combo, "langue");
    Sync(app.window);
    WaitUntil([&] { return SelectedItem(combo) == 0 && Text(combo) == velorin::kLanguageItems[0]; }, 5000);
    EXPECT_EQ(SelectedItem(combo), 0);
    EXPECT_EQ(Text(combo), velorin::kLanguageItems[0]);
    ExpectLanguage(app, false);
    WaitUntil([&] { return StoredLanguage(folder) == "FR"; }, 5000);
    EXPECT_EQ(StoredLanguage(folder), "FR");
}

}  // namespace

// Dropped files and the picture step, driven in-process: the shell's drop
// handle cannot be handed to another process, so the window is built here
// and its handler is given drops made the way the shell makes them.
//
// The window writes its files (page, pictures, carried libraries) into the
// folder of its program file, which here names a scratch folder.
#include <gtest/gtest.h>
// winsock2.h, which the test server needs, before windows.h
#include <windows.h>
#include "driver/Driver_win.h"
#include "driver/HttpServer_win.h"
// after windows.h, which they need
#include <shlobj.h>
#include <winioctl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "main/MainWindow_win.h"
#include "main/retrieval/WebDownload_win.h"
#include "tests/win/MainWindowProbe.h"
#include "tests/win/filetools_support.h"
#include "tests/win/picture_support.h"
#include "tests/win/trickling_pipe.h"
#include "toolkit/Error.h"

namespace velorin {
namespace {

using e2e::MemoryFigures;

// Answers the message boxes of this process with OK and keeps their texts.
class BoxAnswerer {
public:
    BoxAnswerer() : thread_([this] { Run(); }) {}
    ~BoxAnswerer()
    {
        stop_ = true;
        thread_.join();
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(texts_, {});
    }

private:
    // A box answered a moment ago may still be on screen on a slow machine:
    // it is told once and counted once, until it has gone.
    void Run()
    {
        std::set<HWND> answered;
        while (!stop_) {
            std::erase_if(answered, [](HWND box) { return !IsWindow(box); });
            for (HWND box : e2e::WindowsOf(GetCurrentProcessId(), "#32770", true)) {
                if (!answered.insert(box).second) continue;
                HWND text = GetDlgItem(box, 0xFFFF);
                wchar_t buffer[1024] = {};
                if (text) GetWindowTextW(text, buffer, 1024);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    texts_.push_back(testsupport::Utf8(buffer));
                }
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                Sleep(100);
            }
            Sleep(30);
        }
    }

    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> texts_;
    std::thread thread_;
};

// A drop as the shell hands it over: DROPFILES, then the paths in UTF-16,
// each ended by a NUL, and one NUL more.
HDROP MakeDrop(const std::vector<std::string>& paths)
{
    std::wstring names;
    for (const std::string& path : paths) names += testsupport::Wide(path) + L'\0';
    names += L'\0';
    const size_t bytes = names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), bytes);
    GlobalUnlock(memory);
    return HDROP(memory);
}

std::string FileUrl(const std::string& path)
{
    std::string url = "file:///" + path;
    for (char& c : url)
        if (c == '\\') c = '/';
    return url;
}

// The same address as browsers write it: every byte beyond ASCII and every
// blank percent-encoded.
std::string EncodedFileUrl(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string url;
    for (char c : FileUrl(path)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ' || byte >= 0x80)
            url += std::string("%") + kHex[byte >> 4] + kHex[byte & 0x0F];
        else
            url += c;
    }
    return url;
}

std::string PageB(const std::string& address)
{
    return "<html>\n<head>\n<meta property=\"og:image\" content=\"" + address + "\" />\n</head>\n</html>\n";
}

const char kDownloadFailed[] = "Erreur durant le téléchargement";
const char kGifRefused[] = "Désolé, mais le format d'image GIF n'est pas supporté par ce programme";

class PictureWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::Get().SetTitle("Velorin");
        form_ = std::make_unique<MainWindow>(programFolder_ / "Velorin.exe");
        form_->Create();
        folder_ = form_->ProgramFolder();
        samples_ = pictest::SampleFolder();
        // Each test starts without the pictures of the one before.
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(testsupport::Wide(folder_ + "imagetemp*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return;
        do DeleteFileW(testsupport::Wide(folder_ + testsupport::Utf8(data.cFileName)).c_str());
        while (FindNextFileW(find, &data));
        FindClose(find);
    }
    void TearDown() override
    {
        if (form_) form_->Destroy();
    }

    std::string WritePage(const std::string& name, const std::string& pictureFile)
    {
        return WritePageNaming(name, FileUrl(samples_ + pictureFile));
    }
    // A saved page whose picture's address is `address`, whatever it is.
    std::string WritePageNaming(const std::string& name, const std::string& address)
    {
        testsupport::WriteWholeFile(folder_ + name, PageB(address));
        return folder_ + name;
    }

    // The state that the picture step leaves after a drop.
    void ExpectRestored()
    {
        EXPECT_TRUE(Probe().EraseButton.Enabled());
        EXPECT_TRUE(Probe().SaveButton.Enabled());
        EXPECT_TRUE(Probe().GoButton.Enabled());
        EXPECT_TRUE(Probe().LanguageBox.Enabled());
        EXPECT_TRUE(Probe().AddressEdit.Enabled());
        EXPECT_EQ(Probe().AddressEdit.Color(), ui::clWindow());
        EXPECT_FALSE(Probe().BusyPanel.Visible());
    }

    MainWindowProbe Probe() { return MainWindowProbe(*form_); }

    fttest::ScratchFolder programFolder_{"window"};
    std::unique_ptr<MainWindow> form_;
    std::string folder_, samples_;
    BoxAnswerer boxes_;
};

TEST_F(PictureWindow, DroppedPagesYieldTheirPicturesAndGifNamesStopTheDrop)
{
    // A GIF name alone: its message, nothing else changes.
    HDROP drop = MakeDrop({"C:\\pics\\PICTURE.Gif"});
    form_->OnDropFiles(drop);
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{kGifRefused});
    EXPECT_EQ(GlobalSize(drop), 0u) << "the drop is released";
    EXPECT_FALSE(Probe().GoButton.Enabled());
    EXPECT_FALSE(Probe().SaveButton.Enabled());
    EXPECT_TRUE(Probe().PictureBox.Empty());

    // A saved photo page: its picture is fetched and shown.
    Probe().AddressEdit.SetText("typed");
    form_->OnDropFiles(MakeDrop({WritePage("photo page.htm", "grid.png")}));
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
    EXPECT_FALSE(Probe().PictureBox.Empty());
    EXPECT_EQ(Probe().PictureBox.ShownSize().cx, 409);
    EXPECT_EQ(Probe().PictureBox.ShownSize().cy, 273);
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "png");
    EXPECT_EQ(testsupport::ReadWholeFile(folder_ + "imagetemp.png"), testsupport::ReadWholeFile(samples_ + "grid.png"));
    EXPECT_EQ(Probe().AddressEdit.Text(), "");
    ExpectRestored();

    // Three files, the second a GIF: the first is handled, the third is not.
    form_->OnDropFiles(
        MakeDrop({WritePage("first.htm", "grid.bmp"), folder_ + "x.gif", WritePage("third.htm", "grid.jpg")}));
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{kGifRefused});
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "bmp");
    EXPECT_TRUE(testsupport::ReadWholeFile(folder_ + "imagetemp.jpg").empty());

    // A picture file holds no marker: the previous address is fetched again.
    DeleteFileW(testsupport::Wide(folder_ + "imagetemp.bmp").c_str());
    form_->OnDropFiles(MakeDrop({samples_ + "grid.jpg"}));
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "bmp");
    EXPECT_EQ(testsupport::ReadWholeFile(folder_ + "imagetemp.bmp"), testsupport::ReadWholeFile(samples_ + "grid.bmp"));
    EXPECT_FALSE(Probe().PictureBox.Empty());
}

TEST_F(PictureWindow, AnErrorThatEscapesReleasesTheDropAndLeavesTheWindowUsable)
{
    // A folder cannot be read as a page; the files after it are not handled.
    testsupport::MakeFolder(folder_ + "a folder");
    HDROP drop = MakeDrop({folder_ + "a folder", WritePage("after.htm", "grid.png")});
    try {
        form_->OnDropFiles(drop);
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        const std::string expected = "Cannot open file \"" + folder_ + "a folder\". ";
        EXPECT_EQ(std::string(error.what()).rfind(expected, 0), 0u) << error.what();
    }
    EXPECT_EQ(GlobalSize(drop), 0u) << "the drop is released";
    EXPECT_TRUE(testsupport::ReadWholeFile(folder_ + "imagetemp.png").empty());
    ExpectRestored();

    // A picture with an extension no decoder has: the error, then the window
    // is restored all the same.
    CopyFileW(testsupport::Wide(samples_ + "grid.jpg").c_str(), testsupport::Wide(folder_ + "grid.jpeg").c_str(),
              FALSE);
    Probe().GoButton.SetEnabled(false);
    try {
        form_->OnDropFiles(MakeDrop({WritePageNaming("jpeg.htm", FileUrl(folder_ + "grid.jpeg") + "?size=b")}));
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_STREQ(error.what(), "Unknown picture file extension (.peg)");
    }
    EXPECT_EQ(form_->PictureRetrieval().Last().address, FileUrl(folder_ + "grid.jpeg"));
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "peg");
    ExpectRestored();
}

// A file of `size` bytes written without writing them: the file system
// keeps it sparse, so it costs neither time nor disk.
void MakeSparseFile(const std::string& path, std::uint64_t size)
{
    const ui::FileHandle file(CreateFileW(testsupport::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD returned = 0;
    DeviceIoControl(file.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(size);
    ASSERT_TRUE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.Get()));
}

// The enabled state of the controls a Go or a drop takes, and the address.
struct ControlsState {
    bool erase, save, go, language, largestSize, address;
    std::string text;
    bool operator==(const ControlsState&) const = default;
};
ControlsState StateOf(MainWindow& form)
{
    const MainWindowProbe controls(form);
    return {controls.EraseButton.Enabled(), controls.SaveButton.Enabled(),     controls.GoButton.Enabled(),
            controls.LanguageBox.Enabled(), controls.LargestSizeBox.Enabled(), controls.AddressEdit.Enabled(),
            controls.AddressEdit.Text()};
}

// The longest the window took to answer a message while it was watched.
class AnswerWatch {
public:
    explicit AnswerWatch(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  const DWORD sent = GetTickCount();
                  DWORD_PTR result = 0;
                  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
                  longest_ = std::max<DWORD>(longest_, GetTickCount() - sent);
                  Sleep(10);
              }
              finished_ = true;
          })
    {
    }
    // Answers messages until the thread, which may be inside a send, has ended.
    DWORD Stop()
    {
        stop_ = true;
        while (!finished_) {
            ui::Application::Get().ProcessMessages();
            Sleep(1);
        }
        thread_.join();
        return longest_;
    }
    ~AnswerWatch()
    {
        if (thread_.joinable()) Stop();
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<DWORD> longest_{0};
    std::thread thread_;
};

// A dropped page is read as a download goes: on a worker, so the window
// answers throughout, no further than a page may be, and stopped by Esc,
// after which the window is as it was before the drop; so is its picture,
// whatever its server does.
TEST_F(PictureWindow, ADroppedPageIsReadAsADownloadIsWithinThePagesLimitAndEscStopsIt)
{
    // A page one byte past the limit: refused, naming it, before it is read.
    const std::string big = folder_ + "big page.htm";
    MakeSparseFile(big, kPageLimit + 1);
    const MemoryFigures before = e2e::MemoryOf(GetCurrentProcessId());
    try {
        form_->OnDropFiles(MakeDrop({big}));
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"" + big + "\". ", 0), 0u) << error.what();
        std::printf("the message: %s\n", error.what());
    }
    const MemoryFigures after = e2e::MemoryOf(GetCurrentProcessId());
    std::printf(
        "a dropped page of %zu bytes: peak working set %.1f MiB before, %.1f MiB after (peak commit %.1f, "
        "%.1f MiB)\n",
        kPageLimit + 1, double(before.peakWorkingSet) / (1 << 20), double(after.peakWorkingSet) / (1 << 20),
        double(before.peakCommit) / (1 << 20), double(after.peakCommit) / (1 << 20));
    // Nothing of the page was held: reading it whole would touch 64 MiB.
    EXPECT_LT(double(after.peakWorkingSet) - double(before.peakWorkingSet), double(kPageLimit / 4));
    DeleteFileW(testsupport::Wide(big).c_str());
    ExpectRestored();

    // A page that trickles in: the window answers meanwhile, and Esc stops
    // the read. Before the drop: a picture, Save enabled, an address typed.
    form_->OnDropFiles(MakeDrop({WritePage("first.htm", "grid.png")}));
    ASSERT_FALSE(Probe().PictureBox.Empty());
    Probe().AddressEdit.SetText("http://typed.example/photos/1/");
    const ControlsState controlsBefore = StateOf(*form_);
    wintest::TricklingPipe pipe(1024, 50, 0);
    std::atomic<DWORD> escAt{0};
    std::thread esc([&] {
        // Once the read has gone on for a while, as a user would see it.
        while (pipe.Written() < 8 * 1024) Sleep(10);
        escAt = GetTickCount();
        PostMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    AnswerWatch answers(form_->Handle());
    form_->OnDropFiles(MakeDrop({pipe.Path()}));
    const DWORD stopped = GetTickCount() - escAt;
    esc.join();
    const DWORD longest = answers.Stop();
    std::printf("a dropped page trickling in: Esc to the idle window %lu ms, the longest answer %lu ms\n",
                static_cast<unsigned long>(stopped), static_cast<unsigned long>(longest));
    EXPECT_LT(stopped, 5000u) << "the read went on after Esc";
    EXPECT_LT(longest, 1000u) << "the window stopped answering during the read";
    EXPECT_TRUE(StateOf(*form_) == controlsBefore);
    EXPECT_EQ(Probe().AddressEdit.Text(), "http://typed.example/photos/1/");
    EXPECT_FALSE(Probe().PictureBox.Empty()) << "the picture shown before is gone";
    EXPECT_FALSE(Probe().BusyPanel.Visible());
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "png");
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});

    // The dropped page's picture comes in chunks, then no more: Esc ends
    // the drop at once all the same, the window as it was.
    e2e::HttpServer server;
    e2e::HttpServer::Response silent;
    silent.body = testsupport::ReadWholeFile(samples_ + "grid.jpg") + std::string(64 * 1024, '\0');
    silent.chunked = true;
    silent.dripAfter = 8 * 1024;
    silent.dripEveryMs = 600000;
    server.Respond("/silent.jpg", silent);
    std::thread escPicture([&] {
        for (;;) {
            const std::vector<std::string> paths = server.Paths();
            if (std::find(paths.begin(), paths.end(), "/silent.jpg") != paths.end()) break;
            Sleep(10);
        }
        Sleep(300);  // the transfer has settled into its wait for more
        escAt = GetTickCount();
        PostMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    form_->OnDropFiles(MakeDrop({WritePageNaming("silent picture.htm", server.Url("/silent.jpg"))}));
    const DWORD pictureStopped = GetTickCount() - escAt;
    escPicture.join();
    std::printf("a dropped page's picture in chunks that stopped coming: Esc to the idle window %lu ms\n",
                static_cast<unsigned long>(pictureStopped));
    EXPECT_LT(pictureStopped, 5000u) << "the transfer went on after Esc";
    EXPECT_TRUE(StateOf(*form_) == controlsBefore);
    EXPECT_FALSE(Probe().PictureBox.Empty()) << "the picture shown before is gone";
    EXPECT_TRUE(testsupport::ReadWholeFile(folder_ + "imagetemp.jpg").empty());
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "png");
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
}

TEST_F(PictureWindow, ExtensionsWithSeparatorsWriteNothing)
{
    for (const std::string& address :
         {std::string("http://127.0.0.1:1/ab"), FileUrl(samples_ + "x:ab"), std::string()}) {
        SCOPED_TRACE(address);
        form_->OnDropFiles(MakeDrop({WritePageNaming("page.htm", address)}));
        EXPECT_EQ(boxes_.Take(), std::vector<std::string>{kDownloadFailed});
        EXPECT_TRUE(Probe().PictureBox.Empty());
        ExpectRestored();
    }
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "");
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(testsupport::Wide(folder_ + "imagetemp*").c_str(), &data);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << testsupport::Utf8(data.cFileName);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST_F(PictureWindow, GoIsEnabledWhileTheAddressFieldHoldsAnyText)
{
    const struct {
        const char* text;
        bool enabled;
    } steps[] = {{" ", true}, {"", false}, {"http://www.flickr.com/photos/x/1/", true}, {"", false}};
    for (const auto& step : steps) {
        Probe().AddressEdit.SetText(step.text);
        EXPECT_EQ(Probe().GoButton.Enabled(), step.enabled) << "\"" << step.text << "\"";
    }
}

// The window answers during a Go's downloads, so a file may be dropped in the
// middle of one: it waits for the Go's end instead of starting a second
// picture step inside the first.
TEST_F(PictureWindow, AFileDroppedDuringAGoWaitsForTheGoToEnd)
{
    e2e::HttpServer server;
    e2e::HttpServer::Response slow;
    slow.body = testsupport::ReadWholeFile(samples_ + "grid.png");
    slow.delayMs = 800;
    server.Respond("/slow.png", slow);
    server.Serve("/page", PageB(server.Url("/slow.png")));
    const std::string dropped = WritePage("dropped.htm", "grid.bmp");
    std::thread dropper([&] {
        Sleep(300);
        PostMessageW(form_->Handle(), WM_DROPFILES, WPARAM(MakeDrop({dropped})), 0);
    });
    Probe().AddressEdit.SetText(server.Url("/page"));
    form_->OnGoClick();
    dropper.join();
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "png");
    EXPECT_EQ(testsupport::ReadWholeFile(folder_ + "imagetemp.png"), slow.body);
    EXPECT_TRUE(testsupport::ReadWholeFile(folder_ + "imagetemp.bmp").empty()) << "the drop ran inside the Go";

    const DWORD start = GetTickCount();
    while (form_->PictureRetrieval().Last().extension != "bmp" && GetTickCount() - start < 10000) {
        ui::Application::Get().ProcessMessages();
        Sleep(10);
    }
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "bmp");
    EXPECT_EQ(testsupport::ReadWholeFile(folder_ + "imagetemp.bmp"), testsupport::ReadWholeFile(samples_ + "grid.bmp"));
    EXPECT_EQ(boxes_.Take(), std::vector<std::string>{});
}

TEST_F(PictureWindow, EraseClearsAddressPictureAndSaving)
{
    form_->OnDropFiles(MakeDrop({WritePage("page.htm", "grid.gif")}));
    ASSERT_FALSE(Probe().PictureBox.Empty());
    Probe().AddressEdit.SetColor(ui::clSilver);
    form_->OnEraseClick();
    EXPECT_FALSE(Probe().SaveButton.Enabled());
    EXPECT_EQ(form_->PictureRetrieval().Last().address, "");
    EXPECT_TRUE(Probe().PictureBox.Empty());
    EXPECT_EQ(Probe().AddressEdit.Color(), ui::clWindow());
    // Emptying an already empty address is no change: Go stays enabled.
    EXPECT_TRUE(Probe().GoButton.Enabled());
    EXPECT_EQ(form_->PictureRetrieval().Last().extension, "gif");
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// A saved page named in scripts the ANSI code page cannot spell, dropped on
// a program that lives in such a folder: the drop's wide names reach the
// page, and the picture, named by a web address or by the path of a file of
// this computer in such a folder, is written beside the program and shown.
TEST(DroppedPage, NamesInAnyScriptReachThePageAndThePicture)
{
    fttest::ScratchFolder programFolder("window", "写真 Фото ✓");
    ASSERT_TRUE(testsupport::AnsiCodePageLoses(programFolder.Path()));
    const std::string folder = programFolder.Path();
    const std::string png = testsupport::ReadWholeFile(pictest::SampleFolder() + "grid.png");
    const std::string bmp = testsupport::ReadWholeFile(pictest::SampleFolder() + "grid.bmp");
    testsupport::WriteWholeFile(folder + "画像 ✓.bmp", bmp);
    e2e::HttpServer server;
    server.Serve("/grid.png", png, "image/png");
    BoxAnswerer boxes;
    ui::Application::Get().SetTitle("Velorin");
    MainWindow form(folder + "Velorin.exe");
    form.Create();

    const struct {
        const char* what;
        std::string address;
        const char* extension;
        const std::string& bytes;
    } pictures[] = {
        {"a web address", server.Url("/grid.png"), "png", png},
        {"a file of this computer", FileUrl(folder + "画像 ✓.bmp"), "bmp", bmp},
        {"a file of this computer, percent-encoded", EncodedFileUrl(folder + "画像 ✓.bmp"), "bmp", bmp},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.what);
        const std::string page = folder + "ページ Страница ✓ " + picture.extension + ".htm";
        testsupport::WriteWholeFile(page, PageB(picture.address));
        form.OnDropFiles(MakeDrop({page}));
        EXPECT_EQ(boxes.Take(), std::vector<std::string>{});
        EXPECT_EQ(form.PictureRetrieval().Last().extension, picture.extension);
        EXPECT_EQ(testsupport::ReadWholeFile(folder + "imagetemp." + picture.extension), picture.bytes);
        EXPECT_EQ(MainWindowProbe(form).PictureBox.ShownSize().cx, 409);
    }
    form.Destroy();
}

}  // namespace
}  // namespace velorin

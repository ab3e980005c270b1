// The Go against servers that misbehave: downloads cut short, a server that
// never answers, a picture too big to be shown. The window must keep
// answering, and the files of an earlier Go must survive a failed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

// psapi.h needs windows.h first, which the driver's headers bring.
#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "main/retrieval/WebDownload_win.h"
#include "retrieval_support.h"
#include "tests/support/BlackPng.h"
#include "tests/support/WideText_win.h"

#include <psapi.h>

namespace {

using namespace e2e;
namespace ids = velorin::ids;

const std::string kDownloadFailed = "Erreur durant le téléchargement";

// Files of the program folder that no Go of the program writes.
std::vector<std::string> StrayFiles(const TempFolder& folder)
{
    const std::vector<std::string> known = {"Velorin.exe",  "config.ini",    "libeay32.dll",
                                            "libssl32.dll", "ssleay32.dll",  "TUTIL32.DLL",
                                            "page.htm",     "imagetemp.jpg", "imagetemp.png"};
    std::vector<std::string> stray;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder / "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return stray;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != ".." && std::find(known.begin(), known.end(), name) == known.end())
            stray.push_back(name);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return stray;
}

// A good Go first, so there are files that a failed Go must leave alone.
class FaultyServer : public testing::Test {
protected:
    void SetUp() override
    {
        server.Serve("/photos/good", ImagePage(server.Url("/pics/good.jpg")));
        server.Serve("/pics/good.jpg", Grid(), "image/jpeg");
        app = StartVelorin(folder);
        StartGo(app, server.Url("/photos/good"));
        ASSERT_TRUE(GoEnded(app));
        goodPage = ReadWholeFile(folder / "page.htm");
        ASSERT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), Grid());
    }

    HttpServer server;
    TempFolder folder;
    RunningVelorin app;
    std::string goodPage;
};

TEST_F(FaultyServer, DownloadsCutShortFailAndKeepTheEarlierFiles)
{
    HttpServer::Response cut;
    cut.body = ImagePage(server.Url("/pics/good.jpg")).substr(0, 40);
    cut.declaredLength = 4000;  // then the server closes
    server.Respond("/photos/cut", cut);
    HttpServer::Response silentThenClosed;
    silentThenClosed.answer = false;  // reads the request, closes without a word
    server.Respond("/photos/empty", silentThenClosed);
    server.Serve("/photos/cut-picture", ImagePage(server.Url("/pics/cut.jpg")));
    HttpServer::Response cutPicture;
    cutPicture.body = Grid().substr(0, Grid().size() / 3);
    cutPicture.declaredLength = int64_t(Grid().size());
    server.Respond("/pics/cut.jpg", cutPicture);

    const struct {
        const char* path;
        bool pageReplaced;  // the page itself came whole
    } cases[] = {{"/photos/cut", false}, {"/photos/empty", false}, {"/photos/cut-picture", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        StartGo(app, server.Url(c.path));
        const auto box = WaitForMessageBox(app.process.Id());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, kDownloadFailed);
        Answer(*box, IDOK);
        ASSERT_TRUE(GoEnded(app));
        if (!c.pageReplaced) {
            EXPECT_EQ(ReadWholeFile(folder / "page.htm"), goodPage);
        }
        EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), Grid());
        EXPECT_EQ(StrayFiles(folder), std::vector<std::string>{});
    }
}

TEST_F(FaultyServer, SilentServerNeitherFreezesTheWindowNorHoldsItsClose)
{
    HttpServer::Response silent;
    silent.answer = false;
    silent.holdOpen = true;
    server.Respond("/photos/silent", silent);
    StartGo(app, server.Url("/photos/silent"));
    ASSERT_TRUE(WaitUntil([&] { return Visible(app[ids::BusyPanel]); }, kPatience));

    // For two seconds of the transfer, the window answers every message sent
    // to it and repaints what is invalidated.
    DWORD slowest = 0;
    for (int i = 0; i < 40; ++i) {
        const DWORD start = GetTickCount();
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutA(app.window, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result))
            << "the window did not answer within a second";
        slowest = std::max(slowest, GetTickCount() - start);
        Sleep(50);
    }
    std::printf("slowest answer during the transfer: %lu ms\n", slowest);
    InvalidateRect(app.window, nullptr, TRUE);
    EXPECT_TRUE(WaitUntil([&] { return !GetUpdateRect(app.window, nullptr, FALSE); }, 1000)) << "not repainted";
    EXPECT_TRUE(Visible(app[ids::BusyPanel]));
    EXPECT_FALSE(Enabled(app[ids::GoButton]));
    EXPECT_FALSE(Enabled(app[ids::AddressEdit]));

    Close(app.window);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(5000, &code)) << "the close was not acted on";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), goodPage);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), Grid());
    EXPECT_EQ(StrayFiles(folder), std::vector<std::string>{});
}

// A file of `size` bytes made without writing them: the file system keeps
// it sparse, so it costs neither time nor disk.
void MakeSparseFile(const std::string& path, std::uint64_t size)
{
    const HANDLE file = CreateFileW(testsupport::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER end;
    end.QuadPart = LONGLONG(size);
    EXPECT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file));
    CloseHandle(file);
}

// A page of this computer typed as a file: address is bounded as a web page
// is: one byte past the limit, it is refused without being read, as a
// download that fails, and the earlier files stay.
TEST_F(FaultyServer, ALocalPageBeyondThePageLimitIsRefusedUnread)
{
    TempFolder pages("pages ✓");
    const std::string big = pages / "big page.htm";
    ASSERT_NO_FATAL_FAILURE(MakeSparseFile(big, velorin::kPageLimit + 1));
    std::string address = "file:///" + big;
    std::replace(address.begin(), address.end(), '\\', '/');
    const MemoryFigures before = MemoryOf(app.process.Id());
    StartGo(app, address);
    const auto box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, kDownloadFailed);
    Answer(*box, IDOK);
    ASSERT_TRUE(GoEnded(app));
    const MemoryFigures after = MemoryOf(app.process.Id());
    std::printf(
        "a typed local page of %zu bytes: peak working set %.1f MiB before the Go, %.1f MiB after "
        "(peak commit %.1f, %.1f MiB)\n",
        velorin::kPageLimit + 1, double(before.peakWorkingSet) / (1 << 20), double(after.peakWorkingSet) / (1 << 20),
        double(before.peakCommit) / (1 << 20), double(after.peakCommit) / (1 << 20));
    // Nothing of the page was held: reading it whole would touch 64 MiB.
    EXPECT_LT(double(after.peakWorkingSet) - double(before.peakWorkingSet), double(velorin::kPageLimit / 4));
    EXPECT_EQ(ReadWholeFile(folder / "page.htm"), goodPage);
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.jpg"), Grid());
}

SIZE_T PeakWorkingSet(DWORD processId)
{
    PROCESS_MEMORY_COUNTERS counters{};
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (!process) return 0;
    GetProcessMemoryInfo(process, &counters, sizeof(counters));
    CloseHandle(process);
    return counters.PeakWorkingSetSize;
}

TEST_F(FaultyServer, PictureTooBigToShowIsRefusedBeforeItIsDecoded)
{
    const std::string huge = testsupport::BlackGreyPng(20000, 20000);
    server.Serve("/photos/huge", ImagePage(server.Url("/pics/huge.png")));
    server.Serve("/pics/huge.png", huge, "image/png");
    const SIZE_T before = PeakWorkingSet(app.process.Id());

    StartGo(app, server.Url("/photos/huge"));
    const auto box = WaitForMessageBox(app.process.Id());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The picture is too large to be shown (20000 x 20000 pixels)");
    EXPECT_EQ(box->icon, "error");
    Answer(*box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return Enabled(app[ids::EraseButton]); }, kPatience));
    // The file came whole and is kept, as any picture the step cannot show.
    EXPECT_EQ(ReadWholeFile(folder / "imagetemp.png"), huge);

    const double growth = double(PeakWorkingSet(app.process.Id()) - before) / (1 << 20);
    std::printf("peak working set growth for a %zu-byte 20000 x 20000 PNG: %.1f MiB\n", huge.size(), growth);
    // Decoding its frame would take 381 MiB of grey pixels alone.
    EXPECT_LT(growth, 32.0);
}

}  // namespace

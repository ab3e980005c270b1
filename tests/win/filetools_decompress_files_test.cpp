// The decompression for the window thread: the first pass over the list, one
// worker per item, the busy pointer, and a window that keeps answering meanwhile.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "main/filetools/Decompress_win.h"
#include "tests/unit/gzip_builder.h"
#include "tests/win/filetools_support.h"
#include "tests/win/window_support.h"

namespace velorin {
namespace {

using fttest::ScratchFolder;
using fttest::WriteWholeFile;

class DecompressFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gztest::Member a;
        a.data = "first file\r\n";
        a.name = "a.txt";
        gztest::Member b;
        b.data = gztest::SampleData(3 * 1048576 + 7);  // several blocks
        WriteWholeFile(src_ / "a.gz", a.Bytes());
        WriteWholeFile(src_ / "b.dat.gz", b.Bytes());
        WriteWholeFile(src_ / "text.gz", "not gzip at all");
        aData_ = a.data;
        bData_ = b.data;
    }

    ScratchFolder src_{"src"};
    ScratchFolder dest_{"dest"};
    std::string aData_, bData_;
};

TEST_F(DecompressFilesTest, AnItemThatCannotBeOpenedRaisesBeforeAnyOutput)
{
    const std::string a = src_ / "a.gz";
    const std::string b = src_ / "b.dat.gz";
    const std::string lists[] = {
        "",            // the first item is taken even from an empty list
        a + ",," + b,  // two commas in a row
        a + ", " + b,  // a blank after a comma belongs to the path
        "," + a,       // a leading comma
        a + "," + src_ / "missing.gz",
    };
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        try {
            DecompressFiles(list, dest_.Path());
            ADD_FAILURE() << "no error raised";
        } catch (const ui::Error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"", 0), 0u) << error.what();
        }
        EXPECT_EQ(dest_.Listing(), "");
        EXPECT_EQ(ui::Application::Get().ScreenCursor(), nullptr);
    }
}

TEST_F(DecompressFilesTest, ProcessesEachListedFileOnce)
{
    struct Case {
        std::string list;
        std::string listing;
    };
    const Case cases[] = {
        {src_ / "a.gz" + ",", "a.txt"},  // a trailing comma adds no item
        {src_ / "a.gz," + src_ / "b.dat.gz", "a.txt|b.dat"},
        {src_ / "text.gz," + src_ / "a.gz", "a.txt"},  // a file that is not gzip is passed over silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        ScratchFolder out("out");
        // The destination without its trailing backslash.
        DecompressFiles(c.list, out.Path().substr(0, out.Path().size() - 1));
        EXPECT_EQ(out.Listing(), c.listing);
        EXPECT_EQ(fttest::ReadWholeFile(out / "a.txt"), aData_);
        if (c.listing.find("b.dat") != std::string::npos) {
            EXPECT_EQ(fttest::ReadWholeFile(out / "b.dat"), bData_);
        }
        EXPECT_EQ(ui::Application::Get().ScreenCursor(), nullptr);
    }
}

TEST_F(DecompressFilesTest, ShowBusyPointerSetsAndPutsBackThePointer)
{
    ShowBusyPointer(true);
    EXPECT_EQ(ui::Application::Get().ScreenCursor(), LoadCursor(nullptr, IDC_WAIT));
    ShowBusyPointer(false);
    EXPECT_EQ(ui::Application::Get().ScreenCursor(), nullptr);
}

// ---- the window keeps answering while a big file decompresses ----------------

constexpr UINT kPing = WM_APP + 7;
std::atomic<bool> g_insideCall{false};
std::atomic<int> g_answeredInside{0};
std::atomic<bool> g_busyPointerSeen{false};

LRESULT CALLBACK ProbeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPing) {
        if (g_insideCall) {
            ++g_answeredInside;
            if (ui::Application::Get().ScreenCursor() == LoadCursor(nullptr, IDC_WAIT)) g_busyPointerSeen = true;
        }
        return 42;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(DecompressFilesTest, TheWindowAnswersWhileA256MiBFileDecompresses)
{
    constexpr int64_t kSize = int64_t{256} << 20;
    const uint32_t crc = fttest::WriteBigGzip(src_ / "big.gz", kSize);

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "VelorinFileToolsProbe";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("VelorinFileToolsProbe", "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    std::atomic<bool> stop{false};
    std::atomic<int> sent{0}, answered{0};
    std::atomic<bool> pingerDone{false};
    std::thread pinger([&] {
        while (!stop) {
            DWORD_PTR result = 0;
            ++sent;
            // Generous timeout: this only keeps a broken wait from hanging the test.
            if (SendMessageTimeoutA(window, kPing, 0, 0, SMTO_NORMAL, 60000, &result) && result == 42) ++answered;
            Sleep(10);
        }
        pingerDone = true;
    });

    g_insideCall = true;
    DecompressFiles(src_ / "big.gz", dest_.Path());
    g_insideCall = false;
    stop = true;
    // The pinger may be inside a send: keep answering until it has finished.
    while (!pingerDone) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(1);
    }
    pinger.join();
    DestroyWindow(window);

    EXPECT_GT(g_answeredInside.load(), 0);
    EXPECT_EQ(answered.load(), sent.load());
    EXPECT_TRUE(g_busyPointerSeen.load());
    EXPECT_EQ(ui::Application::Get().ScreenCursor(), nullptr);
    const auto [size, outputCrc] = fttest::SizeAndCrc(dest_ / "big.bin");
    EXPECT_EQ(size, kSize);
    EXPECT_EQ(outputCrc, crc);
}

// Closing the main window ends the application's loops for good: in a process of its own.
TEST_F(DecompressFilesTest, ClosingTheProgramStopsTheWorkerAndAbandonsTheCall)
{
    EXPECT_EXIT(
        {
            wintest::ChildChecks checks;
            constexpr int64_t kSize = int64_t{64} << 20;
            fttest::WriteBigGzip(src_ / "big.gz", kSize);
            const std::string output = dest_ / "big.bin";
            wintest::MainWindow window;
            window.CloseWhen([&] {
                WIN32_FILE_ATTRIBUTE_DATA data{};
                return GetFileAttributesExA(output.c_str(), GetFileExInfoStandard, &data) && data.nFileSizeLow > 0;
            });
            try {
                DecompressFiles(src_ / "big.gz", dest_.Path());
                checks.Expect(false, "the decompression ran to its end");
            } catch (const ui::Abandoned&) {
                checks.Expect(fttest::SizeAndCrc(output).first < kSize, "the worker was not stopped early");
                // Deleted at once: the worker has ended and closed its output.
                checks.Expect(DeleteFileA(output.c_str()) != 0, "the output was still open");
                checks.Expect(ui::Application::Get().ScreenCursor() == nullptr, "the busy pointer stayed");
            }
            checks.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velorin

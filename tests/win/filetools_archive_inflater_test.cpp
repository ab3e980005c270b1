// The update's decompression for the window thread: the archive inflated
// once from memory into the new program file, with the digest of what was
// written, the busy pointer, and a window that keeps answering meanwhile.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "main/filetools/ArchiveInflater_win.h"
#include "tests/unit/gzip_builder.h"
#include "tests/win/filetools_support.h"
#include "tests/win/window_support.h"
#include "toolkit/Application_win.h"
#include "toolkit/Error.h"
#include "toolkit/Sha256_win.h"

namespace velorin {
namespace {

using fttest::ScratchFolder;

TEST(ArchiveInflater, WritesTheMemberUnderTheNameGivenAndTellsTheDigestOfWhatItWrote)
{
    ScratchFolder folder("inflate", "写真 Фото ✓");
    gztest::Member member;
    member.data = gztest::SampleData(3 * 1048576 + 7);  // several blocks
    member.name = "Upgrade.exe";                        // the stored name decides nothing
    const std::string output = folder / "Velorin (1).new";
    EXPECT_EQ(InflateArchiveTo(member.Bytes(), output), ui::Sha256Of(member.data));
    EXPECT_EQ(fttest::ReadWholeFile(output), member.data);
    EXPECT_EQ(folder.Listing(), "Velorin (1).new");
    EXPECT_EQ(ui::Application::Get().ScreenCursor(), nullptr);

    // Only the first member counts, and an empty one is an empty file.
    gztest::Member second;
    second.data = "the second member";
    EXPECT_EQ(InflateArchiveTo(member.Bytes() + second.Bytes(), output), ui::Sha256Of(member.data));
    EXPECT_EQ(fttest::ReadWholeFile(output), member.data);
    EXPECT_EQ(InflateArchiveTo(gztest::Member{}.Bytes(), output), ui::Sha256Of(""));
    EXPECT_EQ(fttest::ReadWholeFile(output), "");

    // What does not inflate whole gives no digest; what was written stays.
    gztest::Member mismatch = member;
    mismatch.crc = 1;
    std::string cut = member.Bytes();
    cut.resize(cut.size() / 2);
    const struct {
        const char* what;
        std::string archive;
    } broken[] = {
        {"not gzip", "not gzip at all"}, {"a trailer that does not match", mismatch.Bytes()}, {"cut short", cut}};
    for (const auto& b : broken) {
        SCOPED_TRACE(b.what);
        EXPECT_EQ(InflateArchiveTo(b.archive, output), std::nullopt);
    }

    // A file that cannot be created is named.
    try {
        InflateArchiveTo(member.Bytes(), folder / "missing folder\\Velorin.new");
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_EQ(
            std::string(error.what()).rfind("Cannot create file \"" + (folder / "missing folder\\Velorin.new"), 0), 0u)
            << error.what();
    }
}

// ---- the window keeps answering while a big archive inflates ----------------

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
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(ArchiveInflater, TheWindowAnswersWhileA256MiBArchiveInflates)
{
    constexpr int64_t kSize = int64_t{256} << 20;
    ScratchFolder folder("inflate");
    const uint32_t crc = fttest::WriteBigGzip(folder / "big.gz", kSize);
    const std::string archive = fttest::ReadWholeFile(folder / "big.gz");

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProbeWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelorinInflateProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(L"VelorinInflateProbe", L"probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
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
            if (SendMessageTimeoutW(window, kPing, 0, 0, SMTO_NORMAL, 60000, &result) && result == 42) ++answered;
            Sleep(10);
        }
        pingerDone = true;
    });

    g_insideCall = true;
    const std::optional<std::string> digest = InflateArchiveTo(archive, folder / "big.bin");
    g_insideCall = false;
    stop = true;
    // The pinger may be inside a send: keep answering until it has finished.
    while (!pingerDone) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(1);
    }
    pinger.join();
    DestroyWindow(window);

    EXPECT_GT(g_answeredInside.load(), 0);
    EXPECT_EQ(answered.load(), sent.load());
    EXPECT_TRUE(g_busyPointerSeen.load());
    EXPECT_EQ(ui::Application::Get().ScreenCursor(), nullptr);
    const auto [size, outputCrc] = fttest::SizeAndCrc(folder / "big.bin");
    EXPECT_EQ(size, kSize);
    EXPECT_EQ(outputCrc, crc);
    EXPECT_EQ(digest, ui::Sha256OfFile(folder / "big.bin"));
}

// Closing the main window ends the application's loops for good: in a process of its own.
TEST(ArchiveInflater, ClosingTheProgramStopsTheWorkerAndAbandonsTheCall)
{
    ScratchFolder folder("inflate");
    EXPECT_EXIT(
        {
            wintest::ChildChecks checks;
            constexpr int64_t kSize = int64_t{64} << 20;
            fttest::WriteBigGzip(folder / "big.gz", kSize);
            const std::string archive = fttest::ReadWholeFile(folder / "big.gz");
            const std::string output = folder / "big.bin";
            wintest::MainWindow window;
            window.CloseWhen([&] {
                WIN32_FILE_ATTRIBUTE_DATA data{};
                return GetFileAttributesExW(testsupport::Wide(output).c_str(), GetFileExInfoStandard, &data) &&
                       data.nFileSizeLow > 0;
            });
            try {
                InflateArchiveTo(archive, output);
                checks.Expect(false, "the decompression ran to its end");
            } catch (const ui::Abandoned&) {
                checks.Expect(fttest::SizeAndCrc(output).first < kSize, "the worker was not stopped early");
                // Deleted at once: the worker has ended and closed its output.
                checks.Expect(DeleteFileW(testsupport::Wide(output).c_str()) != 0, "the output was still open");
                checks.Expect(ui::Application::Get().ScreenCursor() == nullptr, "the busy pointer stayed");
            }
            checks.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velorin

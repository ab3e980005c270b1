// The file functions both programs share.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

#include "tests/support/WideText_win.h"
#include "tests/win/filetools_support.h"
#include "tests/win/trickling_pipe.h"
#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Handles_win.h"
#include "toolkit/WideText_win.h"

namespace {

using fttest::ScratchFolder;

TEST(Files, FileExistsForFilesOnly)
{
    ScratchFolder folder("exists");
    fttest::WriteWholeFile(folder / "f.txt", "x");
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    EXPECT_TRUE(ui::FileExists(folder / "f.txt"));
    EXPECT_FALSE(ui::FileExists(folder / "sub"));
    EXPECT_FALSE(ui::FileExists(folder / "missing.txt"));
    EXPECT_FALSE(ui::FileExists(""));
}

TEST(Files, DeleteIfExistsRemovesFilesAndIgnoresEverythingElse)
{
    ScratchFolder folder("delete");
    fttest::WriteWholeFile(folder / "f.txt", "x");
    fttest::WriteWholeFile(folder / "held.txt", "x");
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    const ui::FileHandle held(
        CreateFileA((folder / "held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    for (const char* name : {"f.txt", "held.txt", "sub", "missing.txt"}) ui::DeleteIfExists(folder / name);
    EXPECT_EQ(folder.Listing(), "held.txt|sub");
}

TEST(WideText, EveryCharacterGoesThereAndBackAndBrokenBytesCannotBecomeSeparators)
{
    for (const std::string text : {"", "plain", "été", "写真 Фото ✓", "\U0001F4F7 two units"}) {
        const std::wstring wide = ui::Widen(text);
        EXPECT_EQ(wide, testsupport::Wide(text));
        EXPECT_EQ(ui::Narrow(wide), text);
    }
    EXPECT_EQ(ui::Widen("\xE9t\xE9"), L"\xFFFDt\xFFFD");  // Windows-1252 bytes are no UTF-8
    EXPECT_EQ(ui::Widen("a\xC0\xAF"
                        "b"),
              L"a\xFFFD\xFFFD"
              L"b");  // an overlong "/" stays no slash
    EXPECT_EQ(ui::Narrow(std::wstring(L"x\xD800y")), "x\uFFFDy");
}

// Paths of MAX_PATH characters and more go to the system in their long
// form, normalised; shorter ones as they are.
TEST(Files, SystemPathTakesTheLongFormPastMaxPath)
{
    const std::string folder = "C:\\写真\\";
    const std::string at259 = folder + std::string(259 - 6, 'x');
    const std::string at260 = folder + std::string(260 - 6, 'x');
    EXPECT_EQ(ui::SystemPath(at259), testsupport::Wide(at259));
    EXPECT_EQ(ui::SystemPath(at260), L"\\\\?\\" + testsupport::Wide(at260));
    EXPECT_EQ(ui::SystemPath("C:/a/../" + at260.substr(3)), L"\\\\?\\" + testsupport::Wide(at260));
    const std::string share = "\\\\server\\share\\" + std::string(300, 'y');
    EXPECT_EQ(ui::SystemPath(share), L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'y'));
    const std::string relative = std::string(300, 'z');
    EXPECT_EQ(ui::SystemPath(relative), testsupport::Wide(relative));
}

// The copy behind Save: whole under the target's name or not at all, at
// every length of path, and the failure names the file it is about.
TEST(Files, CopyFileWholeKeepsNamesOfAnyLengthAndNamesWhatFailed)
{
    ScratchFolder scratch("copy", "写真 Фото ✓");
    const std::string source = scratch / "imagetemp.jpg";
    fttest::WriteWholeFile(source, "picture bytes");
    for (size_t length : {259u, 260u, 261u}) {
        SCOPED_TRACE(length);
        const size_t used = testsupport::Wide(scratch.Path() + "長い.jpg").size();
        const std::string target = scratch / ("長い" + std::string(length - used, 'x') + ".jpg");
        ASSERT_EQ(testsupport::Wide(target).size(), length);
        ui::CopyFileWhole(source, target);
        EXPECT_EQ(fttest::ReadWholeFile(target), "picture bytes");
        ui::ReplaceFileContents(target, "replaced");
        EXPECT_EQ(fttest::ReadWholeFile(target), "replaced");
        EXPECT_TRUE(ui::FileExists(target));
        ui::DeleteIfExists(target);
        EXPECT_FALSE(ui::FileExists(target));
    }

    // Names of every length a name may have, the longest included: the
    // fresh file beside the target is never longer than the target's name.
    // (Wine keeps a name in its host's file system in UTF-8, where 255 bytes
    // is the most: the longest names here are ASCII.)
    const std::string names[] = {"n", "nn", "名" + std::string(242, 'n') + ".jpg", std::string(246, 'n') + ".jpg",
                                 std::string(251, 'n') + ".jpg"};
    for (const std::string& name : names) {
        const size_t length = testsupport::Wide(name).size();
        SCOPED_TRACE(length);
        const std::string target = scratch / name;
        ui::CopyFileWhole(source, target);
        EXPECT_EQ(fttest::ReadWholeFile(target), "picture bytes");
        ui::ReplaceFileContents(target, "replaced");
        EXPECT_EQ(fttest::ReadWholeFile(target), "replaced");
        EXPECT_TRUE(scratch.Listing() == "imagetemp.jpg|" + name || scratch.Listing() == name + "|imagetemp.jpg")
            << "something was left beside the target: " << scratch.Listing();
        ui::DeleteIfExists(target);
    }

    const std::string held = scratch / "使用中.jpg";
    fttest::WriteWholeFile(held, "older");
    {
        const ui::FileHandle holder(
            CreateFileW(testsupport::Wide(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        try {
            ui::CopyFileWhole(source, held);
            ADD_FAILURE() << "no error";
        } catch (const ui::Error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + held + "\". ", 0), 0u) << error.what();
        }
    }
    EXPECT_EQ(fttest::ReadWholeFile(held), "older");
    try {
        ui::CopyFileWhole(scratch / "missing.jpg", held);
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"" + (scratch / "missing.jpg") + "\". ", 0), 0u)
            << error.what();
    }
    EXPECT_EQ(scratch.Listing(), "imagetemp.jpg|使用中.jpg");
}

// The bounded read behind file: addresses and dropped pages: never a byte
// past one more than the limit, whether the system tells the file's size or
// not, and stopped between two pieces.
TEST(Files, ReadFileWithinReadsNoFurtherThanItsLimit)
{
    ScratchFolder scratch("within", "写真 ✓");
    const std::string ten = scratch / "ten.htm";
    fttest::WriteWholeFile(ten, "0123456789");
    struct Case {
        const char* what;
        size_t limit;
        ui::BoundedRead end;
        std::string bytes;
    };
    for (const Case& c : {Case{"at the limit", 10, ui::BoundedRead::Whole, "0123456789"},
                          Case{"past the limit, known before reading", 9, ui::BoundedRead::TooLarge, ""}}) {
        SCOPED_TRACE(c.what);
        ui::WorkProgress progress;
        std::string bytes = "left from before";
        EXPECT_EQ(ui::ReadFileWithin(ten, c.limit, bytes, &progress), c.end);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(progress.done, c.bytes.size());
        EXPECT_EQ(progress.Total(), c.end == ui::BoundedRead::Whole ? std::optional<std::uint64_t>(10) : std::nullopt);
    }
    // A file that tells no size is read up to one byte past the limit.
    for (const Case& c : {Case{"a pipe at the limit", 12, ui::BoundedRead::Whole, std::string(12, 'p')},
                          Case{"a pipe past the limit", 11, ui::BoundedRead::TooLarge, ""}}) {
        SCOPED_TRACE(c.what);
        wintest::TricklingPipe pipe(4, 20, 3);
        ui::WorkProgress progress;
        std::string bytes;
        EXPECT_EQ(ui::ReadFileWithin(pipe.Path(), c.limit, bytes, &progress), c.end);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_FALSE(progress.Total());
    }
    {
        SCOPED_TRACE("stopped while the bytes trickle in");
        wintest::TricklingPipe pipe(1, 20, 0);
        std::atomic<bool> stop{false};
        std::atomic<DWORD> stoppedAt{0};
        std::thread stopper([&] {
            Sleep(200);
            stoppedAt = GetTickCount();
            stop = true;
        });
        std::string bytes;
        EXPECT_EQ(ui::ReadFileWithin(pipe.Path(), 1 << 20, bytes, nullptr, &stop), ui::BoundedRead::Stopped);
        const DWORD returned = GetTickCount();
        stopper.join();
        EXPECT_EQ(bytes, "");
        std::printf("from the stop to the read's end: %lu ms\n", static_cast<unsigned long>(returned - stoppedAt));
        // The next piece comes within 20 ms; a second is room for a slow machine.
        EXPECT_LT(returned - stoppedAt, 1000u);
    }
    try {
        std::string bytes;
        ui::ReadFileWithin(scratch / "missing.htm", 10, bytes);
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"" + (scratch / "missing.htm") + "\". ", 0), 0u)
            << error.what();
    }
}

TEST(Files, FullPathOfRelativeAndLongPaths)
{
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    std::string expected = testsupport::Utf8(current);
    if (expected.back() != '\\') expected += '\\';
    EXPECT_EQ(ui::FullPathOf("a\\..\\b.txt"), expected + "b.txt");
    // Longer than any fixed buffer of MAX_PATH characters.
    const std::string longName = "C:\\" + std::string(700, 'x') + "\\y.txt";
    EXPECT_EQ(ui::FullPathOf(longName), longName);
}

}  // namespace

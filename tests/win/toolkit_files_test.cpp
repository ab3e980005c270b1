// The file functions both programs share.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/win/filetools_support.h"
#include "toolkit/Files_win.h"
#include "toolkit/Handles_win.h"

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

TEST(Files, FullPathOfRelativeAndLongPaths)
{
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    std::string expected = current;
    if (expected.back() != '\\') expected += '\\';
    EXPECT_EQ(ui::FullPathOf("a\\..\\b.txt"), expected + "b.txt");
    // Longer than any fixed buffer of MAX_PATH characters.
    const std::string longName = "C:\\" + std::string(700, 'x') + "\\y.txt";
    EXPECT_EQ(ui::FullPathOf(longName), longName);
}

}  // namespace

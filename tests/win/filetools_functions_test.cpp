// The toolkit's file times and existence, and the life cycle of a worker.
#include <gtest/gtest.h>
#include <windows.h>

#include <new>

#include "tests/win/filetools_support.h"
#include "toolkit/Files_win.h"

namespace velorin {
namespace {

using fttest::ScratchFolder;
using fttest::WriteWholeFile;

// Checks the toolkit's file helpers against real files in scratch folders, then the gzip worker's
// failure path over repeated runs. An all-zero FILETIME is how LastWriteTimeOf answers for a
// folder or a missing file, whereas SetLastWriteTimeOf returns a Windows error code, 0 for
// success.
bool IsZero(const FILETIME& time)
{
    return time.dwLowDateTime == 0 && time.dwHighDateTime == 0;
}

TEST(FileFunctions, LastWriteTimeOfFilesOnly)
{
    ScratchFolder folder("time");
    WriteWholeFile(folder / "f.txt", "x");
    // The third field is the weekday: this is Friday, 31 December 1999, 23:59:58.
    SYSTEMTIME when{1999, 12, 5, 31, 23, 59, 58, 0};
    FILETIME time;
    SystemTimeToFileTime(&when, &time);
    EXPECT_EQ(ui::SetLastWriteTimeOf(folder / "f.txt", time), 0u);
    const FILETIME read = ui::LastWriteTimeOf(folder / "f.txt");
    EXPECT_EQ(CompareFileTime(&read, &time), 0);

    // Path() ends in a backslash; dropping that last character names the folder itself.
    EXPECT_TRUE(IsZero(ui::LastWriteTimeOf(folder.Path().substr(0, folder.Path().size() - 1))));
    EXPECT_TRUE(IsZero(ui::LastWriteTimeOf(folder / "missing.txt")));
}

TEST(FileFunctions, SetLastWriteTimeReportsTheSystemsCode)
{
    ScratchFolder folder("settime");
    FILETIME time{0x12345678, 0x01C00000};
    EXPECT_EQ(ui::SetLastWriteTimeOf(folder / "missing.txt", time), DWORD(ERROR_FILE_NOT_FOUND));

    WriteWholeFile(folder / "locked.txt", "x");
    // Share mode 0 refuses any second open while this handle lives, which yields the sharing
    // violation below.
    HANDLE locked = CreateFileA((folder / "locked.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ui::SetLastWriteTimeOf(folder / "locked.txt", time), DWORD(ERROR_SHARING_VIOLATION));
    CloseHandle(locked);
    // Nothing was left open: the file can be opened exclusively and deleted.
    EXPECT_TRUE(DeleteFileA((folder / "locked.txt").c_str()));
}

TEST(FileFunctions, PathExistsForFilesAndFolders)
{
    ScratchFolder folder("exists");
    WriteWholeFile(folder / "f.txt", "x");
    EXPECT_TRUE(ui::PathExists(folder / "f.txt"));
    EXPECT_TRUE(ui::PathExists(folder.Path().substr(0, folder.Path().size() - 1)));
    EXPECT_FALSE(ui::PathExists(folder / "missing.txt"));
    // Here the parent folder is absent too, which Windows reports with a different code than a
    // missing file.
    EXPECT_FALSE(ui::PathExists(folder / "missing\\f.txt"));
}

TEST(GunzipWorker, FailsWithItsOwnBaseAndTheDoneMark)
{
    fttest::ScratchFolder folder("base");
    WriteWholeFile(folder / "x.gz", "plain text");
    // A result that depends on thread timing could slip through a single run.
    for (int i = 0; i < 20; ++i) {
        const fttest::WorkerRun run = fttest::RunGunzip(folder / "x.gz", folder.Path());
        ASSERT_TRUE(run.doneMark);
        ASSERT_EQ(run.code, 0x3008) << "run " << i;
    }
    // Source and destination are the same folder, so the lone entry proves no output was created.
    EXPECT_EQ(folder.Listing(), "x.gz");
}

}  // namespace
}  // namespace velorin

// The handle owners: a handle is closed once, by its last owner, and never
// by an owner that gave it away; "none" is each kind's own value.
#include <gtest/gtest.h>
#include <windows.h>

#include <type_traits>
#include <utility>

#include "tests/win/filetools_support.h"
#include "toolkit/Handles_win.h"

namespace {

// A copy would close the same handle twice.
static_assert(!std::is_copy_constructible_v<ui::KernelHandle> && !std::is_copy_assignable_v<ui::KernelHandle>);
static_assert(!std::is_copy_constructible_v<ui::FileHandle> && !std::is_copy_constructible_v<ui::FindHandle>);
static_assert(!std::is_copy_constructible_v<ui::BCryptAlgorithm> && !std::is_copy_constructible_v<ui::BCryptKey>);
static_assert(!std::is_copy_constructible_v<ui::BCryptHash> && !std::is_copy_constructible_v<ui::LocalMemory<char>>);
static_assert(!std::is_copy_constructible_v<ui::WinHttpHandle>);
static_assert(std::is_nothrow_move_constructible_v<ui::KernelHandle>);

// GetHandleInformation fails for a value that names no open handle, which is how a closed one
// shows. Windows may hand a closed handle's value out again, so ask before anything else opens a
// handle.
bool IsOpen(HANDLE handle)
{
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != 0;
}

HANDLE NewEvent()
{
    return CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

TEST(Handles, TheLastOwnerClosesOnceAndAGivenAwayHandleStaysOpen)
{
    // Both events are open at once, so their values differ and each check below tells which of the
    // two was closed.
    const HANDLE first = NewEvent();
    const HANDLE second = NewEvent();
    {
        ui::KernelHandle owner(first);
        ui::KernelHandle taker(std::move(owner));
        EXPECT_FALSE(owner);
        EXPECT_EQ(taker.Get(), first);
        ui::KernelHandle other(second);
        other = std::move(taker);  // closes `second`, takes `first`
        EXPECT_FALSE(IsOpen(second));
        EXPECT_TRUE(IsOpen(first));
    }
    // Three owners have ended here, but the moves left only `other` holding `first`, so it was
    // closed once.
    EXPECT_FALSE(IsOpen(first));

    const HANDLE kept = NewEvent();
    {
        ui::KernelHandle owner(kept);
        // After Release the owner's end closes nothing, so the test must close the handle itself.
        EXPECT_EQ(owner.Release(), kept);
        EXPECT_FALSE(owner);
    }
    EXPECT_TRUE(IsOpen(kept));
    CloseHandle(kept);

    const HANDLE replaced = NewEvent();
    ui::KernelHandle owner(replaced);
    *owner.Receive() = NewEvent();  // the way a call hands back a new handle
    // The right side of the assignment runs first, so the new event was made while `replaced` was
    // still open and cannot have taken its value.
    EXPECT_FALSE(IsOpen(replaced));
    EXPECT_TRUE(IsOpen(owner.Get()));
}

TEST(Handles, FilesSayNoneWithTheInvalidValueAndAreClosedAtTheEnd)
{
    fttest::ScratchFolder folder("handles");
    const std::string path = folder / "f.txt";
    {
        // CreateFileA and FindFirstFileA fail with INVALID_HANDLE_VALUE, which is not null, so an
        // owner that compared with null would count as holding a file.
        const ui::FileHandle missing(
            CreateFileA((folder / "missing.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(missing);
        const ui::FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        EXPECT_FALSE(DeleteFileA(path.c_str()));  // held without sharing
        WIN32_FIND_DATAA data;
        const ui::FindHandle find(FindFirstFileA((folder / "*").c_str(), &data));
        EXPECT_TRUE(find);
        const ui::FindHandle nothing(FindFirstFileA((folder / "none*").c_str(), &data));
        EXPECT_FALSE(nothing);
    }
    // The deletion refused inside the block succeeds now, which shows that the owner closed the
    // file.
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

}  // namespace

// Small file functions that both programs share. Paths are UTF-8 (see
// WideText_win.h); every call on the file system takes them through
// SystemPath.
#pragma once
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/Progress.h"

namespace ui {

// The path as the system's wide file calls take it. A full path too long
// for the plain form (MAX_PATH characters and more, which the system's
// calls refuse unless told otherwise) goes in its extended form, "\\?\C:\..."
// or "\\?\UNC\server\share\...", normalised first since that form takes
// every character as it stands; any other path is only widened.
std::wstring SystemPath(const std::string& path);

// True when a file (not a folder) of that name exists.
bool FileExists(const std::string& path);

// The file's size; nothing for a folder or when nothing is there.
std::optional<std::uint64_t> FileSizeOf(const std::string& path);

// The file's bytes. Raises ui::Error "Cannot open file \"<path>\". <reason>"
// when it cannot be opened or read, or is past 1 GiB, which no page or
// picture this program shows ever is.
std::string ReadFileContents(const std::string& path);

// How a read of a file within a bound ended.
enum class BoundedRead { Whole, TooLarge, Stopped };

// The file's bytes into `bytes`, read a piece at a time and never further
// than one byte past `limit`: Whole when the file holds at most `limit`
// bytes, TooLarge (with `bytes` empty) when it holds more, which a file whose
// size the system tells is known before anything is read, Stopped (with
// `bytes` empty) when `stop`, when given, was set before the end; it is
// looked at between two pieces. `progress`, when given, learns the file's
// size, when the system tells it, and the count read so far. Raises
// ui::Error "Cannot open file \"%s\". %s" when the file cannot be opened or
// read.
BoundedRead ReadFileWithin(const std::string& path, std::size_t limit, std::string& bytes,
                           WorkProgress* progress = nullptr, const std::atomic<bool>* stop = nullptr);

// Deletes the file when it exists; any failure is ignored (left-overs that
// cannot go now are tried again at the next start).
void DeleteIfExists(const std::string& path);

// Writes `bytes` as the whole content of the file, replacing it. They go to
// a fresh file beside it first, which then takes the file's name, so a write
// that fails (a full disk, a file in use) leaves the earlier file as it was
// and no fresh file behind. Raises ui::Error "Cannot create file \"%s\". %s"
// or "Stream write error: %s" with the system's reason.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

// Copies the file `source` to `target`, replacing it, by the same way as
// ReplaceFileContents: the copy is made beside the target and takes its name
// only once whole, so a copy that fails leaves the earlier target as it was.
// Raises ui::Error "Cannot open file \"%s\". %s" naming the source when it
// cannot be read, "Cannot create file \"%s\". %s" naming the target otherwise.
void CopyFileWhole(const std::string& source, const std::string& target);

// The full form of a path, as error messages quote it; the path itself when
// the system cannot make one.
std::string FullPathOf(const std::string& path);

// True when the path names a file or a folder.
bool PathExists(const std::string& path);
// The file's or folder's attributes; nothing when nothing is there.
std::optional<std::uint32_t> AttributesOf(const std::string& path);
// Sets them (no bit at all is taken as "normal", or nothing would change);
// 0, or the system's error code.
std::uint32_t SetAttributesOf(const std::string& path, std::uint32_t attributes);
// Moves (renames) a file; 0, or the system's error code.
std::uint32_t MoveFileTo(const std::string& from, const std::string& to, bool replaceExisting);
// Deletes a file; 0, or the system's error code.
std::uint32_t RemoveFile(const std::string& path);
// The last-write time (UTC) of the file the path names; both halves 0 for a
// folder or when nothing is found.
FILETIME LastWriteTimeOf(const std::string& path);
// Sets only the last-write time of an existing file; 0, or the system's
// error code.
std::uint32_t SetLastWriteTimeOf(const std::string& path, const FILETIME& time);
// The system's file handle (CreateFile), INVALID_HANDLE_VALUE with the
// system's error code left for GetLastError when it cannot be had.
HANDLE OpenFileHandle(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags);

}  // namespace ui

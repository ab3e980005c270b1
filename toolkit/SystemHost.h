// What the programs' parts ask of the system, as one small interface: the
// clock, the window's messages and the waits that answer them, files,
// starting a program and the plain message box. The retrieval, the update
// check and the updater each build their own interface on it for what only
// they need (the window's controls, the web); the window gives the real
// one (WindowsSystem_win.h), the unit tests one fake (tests/unit/fake_system.h).
// Portable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace ui {

enum class BoxIcon { None, Error, Question };

// A modal message box: its text, its caption (empty: the program's title),
// its icon, and OK alone or Yes and No.
struct Box {
    Box(std::string text, std::string caption = {}, BoxIcon icon = BoxIcon::None, bool yesNo = false)
        : text(std::move(text)), caption(std::move(caption)), icon(icon), yesNo(yesNo)
    {
    }
    std::string text;
    std::string caption;
    BoxIcon icon;
    bool yesNo;
};

class SystemHost {
public:
    virtual ~SystemHost() = default;

    // ---- time and the window's messages -------------------------------------------
    // The system's millisecond count; it wraps at 2^32, so only differences count.
    virtual std::uint32_t TickCount() = 0;
    // Handles the messages waiting for the window, once. Raises ui::Abandoned
    // once they have closed the program.
    virtual void ProcessMessages() = 0;
    // Lets at least `milliseconds` pass while the window keeps answering.
    // Raises ui::Abandoned once the program is closing.
    virtual void Wait(std::uint32_t milliseconds) = 0;

    // ---- files (paths in UTF-8) ---------------------------------------------------------
    // True when a file, not a folder, of that path exists.
    virtual bool FileExists(const std::string& path) = 0;
    // The file's size; nothing for a folder or when nothing is there.
    virtual std::optional<std::uint64_t> FileSize(const std::string& path) = 0;
    // The whole file; raises ui::Error "Cannot open file ..." naming it.
    virtual std::string ReadFile(const std::string& path) = 0;
    // The bytes as the file's whole content, written whole or not at all;
    // raises ui::Error "Cannot create file ..." naming it.
    virtual void WriteFile(const std::string& path, const std::string& bytes) = 0;
    // The file's attribute bits; nothing when they cannot be read.
    virtual std::optional<std::uint32_t> Attributes(const std::string& path) = 0;
    // No bit at all is taken as "normal". Failures show in the steps after.
    virtual void SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
    // Moves a file within its folder; 0, or the system's error code.
    virtual std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) = 0;
    // 0, or the system's error code.
    virtual std::uint32_t RemoveFile(const std::string& path) = 0;

    // ---- programs and boxes ----------------------------------------------------------------
    // Starts a command line as a program of its own, shown normally, and
    // returns at once, so the window never waits on another program; 0, or
    // the system's error code when it cannot start.
    virtual std::uint32_t StartProgram(const std::string& commandLine) = 0;
    // The one message box of both programs: shows `box` and returns once
    // the user has answered, true for OK or Yes. Raises Abandoned when the
    // program closed while the box was up, so no work goes on without it.
    virtual bool ShowBox(const Box& box) = 0;
};

// The attribute bit the updater clears and restores.
constexpr std::uint32_t kReadOnlyAttribute = 0x01;

}  // namespace ui

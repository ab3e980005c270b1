// What the updater's decisions need from the system, as a small interface:
// the Win32 window carries it out, unit tests give a fake with a clock.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace upgrade {

constexpr std::uint32_t kReadOnly = 0x01;

class UpgradeHost {
public:
    virtual ~UpgradeHost() = default;

    // Title length of the watched window; 0 when it has none or no longer exists.
    virtual int WindowTitleLength(std::int32_t window) = 0;

    virtual bool FileExists(const std::string& path) = 0;
    // The file's attribute bits, or nothing when they cannot be read (no such file).
    virtual std::optional<std::uint32_t> GetAttributes(const std::string& path) = 0;
    // Failures are not reported: the following steps show their own.
    virtual void SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
    // Renames a file within its folder; 0 on success, else the system's error code.
    virtual std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) = 0;
    // 0 on success, else the system's error code.
    virtual std::uint32_t RemoveFile(const std::string& path) = 0;

    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual void SetTimerInterval(unsigned milliseconds) = 0;
    virtual void SetLabel(const std::string& text) = 0;
    // Runs the pending window messages once, so a new label text shows.
    virtual void ProcessMessages() = 0;
    // Starts a command line as a new process; the result is not examined.
    virtual void StartProgram(const std::string& commandLine) = 0;
    // The plain message box; returns when the user has closed it.
    virtual void ShowMessage(const std::string& text) = 0;
    // Closes the window, which ends the updater; the window calls OnClose.
    virtual void Close() = 0;
    // The system's millisecond tick count (wraps at 2^32).
    virtual std::uint32_t TickCount() = 0;
};

}  // namespace upgrade

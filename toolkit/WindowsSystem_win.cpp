/*
 * Carries out the SystemHost interface by passing each request to the toolkit's own functions,
 * with paths and texts still in UTF-8. Waiting and message handling go through the shared pump, so
 * they raise Abandoned once the program is closing; ShowBox makes the same check itself after its
 * box.
 */
#include "toolkit/WindowsSystem_win.h"

#include <windows.h>

#include "toolkit/Application_win.h"
#include "toolkit/Files_win.h"
#include "toolkit/StartProgram_win.h"
#include "toolkit/Wait_win.h"

namespace ui {

std::uint32_t WindowsSystem::TickCount()
{
    return GetTickCount();
}

void WindowsSystem::ProcessMessages()
{
    HandleMessages();
}

void WindowsSystem::Wait(std::uint32_t milliseconds)
{
    // Returns only when more than `milliseconds` ticks have passed, so even 0 waits for the next
    // tick.
    DelayWithMessages(milliseconds);
}

bool WindowsSystem::FileExists(const std::string& path)
{
    // The ui:: is needed: the bare name would find this method and call itself without end.
    return ui::FileExists(path);
}

std::optional<std::uint64_t> WindowsSystem::FileSize(const std::string& path)
{
    return FileSizeOf(path);
}

std::string WindowsSystem::ReadFile(const std::string& path)
{
    return ReadFileContents(path);
}

void WindowsSystem::WriteFile(const std::string& path, const std::string& bytes)
{
    ReplaceFileContents(path, bytes);
}

std::optional<std::uint32_t> WindowsSystem::Attributes(const std::string& path)
{
    return AttributesOf(path);
}

void WindowsSystem::SetAttributes(const std::string& path, std::uint32_t attributes)
{
    SetAttributesOf(path, attributes);
}

std::uint32_t WindowsSystem::RenameFile(const std::string& from, const std::string& to, bool replaceExisting)
{
    return MoveFileTo(from, to, replaceExisting);
}

std::uint32_t WindowsSystem::RemoveFile(const std::string& path)
{
    return ui::RemoveFile(path);
}

std::uint32_t WindowsSystem::StartProgram(const std::string& commandLine)
{
    return ui::StartProgram(commandLine);
}

bool WindowsSystem::ShowBox(const Box& box)
{
    Application& app = Application::Get();
    UINT flags = box.yesNo ? MB_YESNO : MB_OK;
    if (box.icon == BoxIcon::Error) flags |= MB_ICONERROR;
    if (box.icon == BoxIcon::Question) flags |= MB_ICONQUESTION;
    const int answer = app.Ask(box.text, box.caption.empty() ? app.Title() : box.caption, flags);
    // Checked before the answer is read, so a box that went down with the program never counts as
    // a No.
    if (app.Terminated()) throw Abandoned{};
    return answer == IDOK || answer == IDYES;
}

}  // namespace ui

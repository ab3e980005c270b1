// Upgrade's window: its controls, the start-up from the command line, the
// first showing without taking the keyboard, and the system calls behind
// the updater's decisions.
#include "updater/UpgradeWindow_win.h"

#include <cstdint>

#include "toolkit/Arguments.h"
#include "toolkit/Files_win.h"
#include "toolkit/StartProgram_win.h"
#include "updater/Messages.h"
#include "updater/Startup.h"
#include "updater/UpgradeControlIds.h"

namespace upgrade {

namespace {

constexpr UINT_PTR kStepTimerId = 1;

}  // namespace

void UpgradeWindow::Create()
{
    ui::FormStyle style;
    style.className = ids::kWindowClass;
    style.caption = "Velorin  - uprd";
    style.clientWidth = 306;
    style.clientHeight = 114;
    style.designDpi = 120;
    style.fixedDialog = false;
    style.stayOnTop = true;
    style.centred = false;
    style.left = 35;
    style.top = 22;
    style.icon = LoadIconA(ui::Application::Get().Instance(), "MAINICON");
    CreateForm(style);
    ui::Application::Get().SetMainWindow(Handle());
    CreateControls();
    BindEvents();
    OnCreate();
}

void UpgradeWindow::CreateControls()
{
    const ui::Font font{"MS Sans Serif", 13, false, false, ui::kNoColor};
    StatusLabel.CreateFixed(*this, ids::StatusLabel, "Label1", 10, 10, 287, 60, font);
    AbortButton.Create(*this, ids::AbortButton, "Abort", 121, 90, 73, 24, font);
    // Last, so that it lies beneath the label it frames.
    Frame.Create(*this, ids::Frame, 0, 0, 306, 80);
    StepTimer.Create(*this, kStepTimerId, kWatchInterval);
}

void UpgradeWindow::BindEvents()
{
    onActivate = [this] { OnActivate(); };
    onClose = [this] { OnClose(); };
    AbortButton.onClick = [this] { OnAbortClick(); };
    StepTimer.onTimer = [this] { OnTimer(); };
}

void UpgradeWindow::OnCreate()
{
    std::vector<std::string> arguments = ui::SplitArguments(GetCommandLineA());
    if (!arguments.empty()) arguments.erase(arguments.begin());  // the program itself
    const StartupArgs args = ReadStartupArgs(arguments, ui::FileExists);
    if (!args.error.empty()) EndWithMessage(args.error);

    upgrader_ = std::make_unique<Upgrader>(static_cast<UpgradeHost&>(*this), args);
    StepTimer.SetEnabled(true);
    ui::Application::Get().onIdle = [this] { OnFirstIdle(); };
}

void UpgradeWindow::EndWithMessage(const std::string& text)
{
    ui::Application::Get().ShowMessage(text);
    ExitProcess(0);
}

void UpgradeWindow::OnFirstIdle()
{
    ui::Application::Get().onIdle = nullptr;
    HWND previous = GetForegroundWindow();
    Show();
    // Shown while another program keeps the foreground, the window is not
    // activated; its first text must show all the same.
    if (GetActiveWindow() != Handle()) OnActivate();
    if (previous && previous != Handle()) SetForegroundWindow(previous);
}

void UpgradeWindow::OnActivate()
{
    if (upgrader_) upgrader_->OnActivate();
}

void UpgradeWindow::OnTimer()
{
    if (upgrader_) upgrader_->OnTimer();
}

void UpgradeWindow::OnAbortClick()
{
    if (upgrader_) upgrader_->OnAbortClick();
}

void UpgradeWindow::OnClose()
{
    if (upgrader_) upgrader_->OnClose();
}

// ---- What the updater's decisions ask of the system ---------------------------

int UpgradeWindow::WindowTitleLength(std::int32_t window)
{
    // Window handles are 32-bit values, sign-extended on 64-bit Windows.
    return GetWindowTextLengthA(reinterpret_cast<HWND>(static_cast<INT_PTR>(window)));
}

bool UpgradeWindow::FileExists(const std::string& path)
{
    return ui::FileExists(path);
}

std::optional<std::uint32_t> UpgradeWindow::GetAttributes(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

void UpgradeWindow::SetAttributes(const std::string& path, std::uint32_t attributes)
{
    // No bit at all must be said as "normal", or nothing would change.
    SetFileAttributesA(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

std::uint32_t UpgradeWindow::RenameFile(const std::string& from, const std::string& to, bool replaceExisting)
{
    if (MoveFileExA(from.c_str(), to.c_str(), replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0)) return 0;
    return GetLastError();
}

std::uint32_t UpgradeWindow::RemoveFile(const std::string& path)
{
    if (DeleteFileA(path.c_str())) return 0;
    return GetLastError();
}

void UpgradeWindow::SetTimerEnabled(bool enabled)
{
    StepTimer.SetEnabled(enabled);
}

void UpgradeWindow::SetTimerInterval(unsigned milliseconds)
{
    StepTimer.SetInterval(milliseconds);
}

void UpgradeWindow::SetLabel(const std::string& text)
{
    StatusLabel.SetText(text);
}

void UpgradeWindow::ProcessMessages()
{
    UpdateWindow(Handle());
    ui::Application::Get().ProcessMessages();
}

void UpgradeWindow::StartProgram(const std::string& commandLine)
{
    ui::StartProgram(commandLine, ui::StartWait::UntilInputIdle, false);
}

void UpgradeWindow::ShowMessage(const std::string& text)
{
    ui::Application::Get().ShowMessage(text);
}

void UpgradeWindow::Close()
{
    ui::Form::Close();
}

std::uint32_t UpgradeWindow::TickCount()
{
    return GetTickCount();
}

}  // namespace upgrade

// Upgrade's window: its controls, the start-up from the command line, the
// first showing without taking the keyboard, and the system calls behind
// the updater's decisions.
#include "updater/UpgradeWindow_win.h"

#include <cstdint>

#include "toolkit/CommandLine_win.h"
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
    style.icon = LoadIconW(ui::Application::Get().Instance(), L"MAINICON");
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
    const StartupArgs args =
        ReadStartupArgs(ui::ProgramArguments(), [this](const std::string& path) { return system_.FileExists(path); });
    if (!args.error.empty()) EndWithMessage(args.error);

    upgrader_ = std::make_unique<Upgrader>(static_cast<UpgradeWindowHost&>(*this), system_, args);
    StepTimer.SetEnabled(true);
    ui::Application::Get().onIdle = [this] { OnFirstIdle(); };
}

void UpgradeWindow::EndWithMessage(const std::string& text)
{
    system_.ShowBox({text});
    ExitProcess(0);
}

void UpgradeWindow::OnFirstIdle()
{
    ui::Application::Get().onIdle = nullptr;
    // Shown beside the program without taking the foreground from it, so it
    // is not activated: its first text must show all the same.
    Show(false);
    if (GetActiveWindow() != Handle()) OnActivate();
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

// ---- What the updater's decisions ask of the window ---------------------------

int UpgradeWindow::WindowTitleLength(handover::WindowValue window)
{
    return GetWindowTextLengthW(reinterpret_cast<HWND>(handover::HandleOf(window)));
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

void UpgradeWindow::Close()
{
    ui::Form::Close();
}

}  // namespace upgrade

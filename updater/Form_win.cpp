// Upgrade's window: its controls, the start-up from the command line, the
// first showing without taking the keyboard, and the system calls behind
// the updater's decisions.
#include "updater/Form_win.h"

#include <cstdint>

#include "toolkit/Arguments.h"
#include "toolkit/Files_win.h"
#include "toolkit/StartProgram_win.h"
#include "updater/ControlIds.h"
#include "updater/Messages.h"
#include "updater/Startup.h"

namespace upgrade {

namespace {

constexpr UINT_PTR kTimer1 = 1;

}  // namespace

void TForm1::Create()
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
    FormCreate();
}

void TForm1::CreateControls()
{
    const ui::Font font{"MS Sans Serif", 13, false, false, ui::kNoColor};
    Label1.CreateFixed(*this, ids::Label1, "Label1", 10, 10, 287, 60, font);
    Button2.Create(*this, ids::Button2, "Abort", 121, 90, 73, 24, font);
    // Last, so that it lies beneath the label it frames.
    Bevel1.Create(*this, ids::Bevel1, 0, 0, 306, 80);
    Timer1.Create(*this, kTimer1, kWatchInterval);
}

void TForm1::BindEvents()
{
    onActivate = [this] { FormActivate(); };
    onClose = [this] { FormClose(); };
    Button2.onClick = [this] { Button2Click(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
}

void TForm1::FormCreate()
{
    std::vector<std::string> arguments = ui::SplitArguments(GetCommandLineA());
    if (!arguments.empty()) arguments.erase(arguments.begin());  // the program itself
    const StartupArgs args = ReadStartupArgs(arguments, ui::FileExists);
    if (!args.error.empty()) EndWithMessage(args.error);

    upgrader_ = std::make_unique<Upgrader>(static_cast<UpgradeHost&>(*this), args);
    Timer1.SetEnabled(true);
    ui::Application::Get().onIdle = [this] { AppIdle(); };
}

void TForm1::EndWithMessage(const std::string& text)
{
    ui::Application::Get().ShowMessage(text);
    ExitProcess(0);
}

void TForm1::AppIdle()
{
    ui::Application::Get().onIdle = nullptr;
    HWND previous = GetForegroundWindow();
    Show();
    // Shown while another program keeps the foreground, the window is not
    // activated; its first text must show all the same.
    if (GetActiveWindow() != Handle()) FormActivate();
    if (previous && previous != Handle()) SetForegroundWindow(previous);
}

void TForm1::FormActivate()
{
    if (upgrader_) upgrader_->FormActivate();
}

void TForm1::Timer1Timer()
{
    if (upgrader_) upgrader_->Timer1Timer();
}

void TForm1::Button2Click()
{
    if (upgrader_) upgrader_->Button2Click();
}

void TForm1::FormClose()
{
    if (upgrader_) upgrader_->FormClose();
}

// ---- What the updater's decisions ask of the system ---------------------------

int TForm1::WindowTitleLength(std::int32_t window)
{
    // Window handles are 32-bit values, sign-extended on 64-bit Windows.
    return GetWindowTextLengthA(reinterpret_cast<HWND>(static_cast<INT_PTR>(window)));
}

bool TForm1::FileExists(const std::string& path)
{
    return ui::FileExists(path);
}

std::optional<std::uint32_t> TForm1::GetAttributes(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

void TForm1::SetAttributes(const std::string& path, std::uint32_t attributes)
{
    // No bit at all must be said as "normal", or nothing would change.
    SetFileAttributesA(path.c_str(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
}

std::uint32_t TForm1::RenameFile(const std::string& from, const std::string& to, bool replaceExisting)
{
    if (MoveFileExA(from.c_str(), to.c_str(), replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0)) return 0;
    return GetLastError();
}

std::uint32_t TForm1::RemoveFile(const std::string& path)
{
    if (DeleteFileA(path.c_str())) return 0;
    return GetLastError();
}

void TForm1::SetTimerEnabled(bool enabled)
{
    Timer1.SetEnabled(enabled);
}

void TForm1::SetTimerInterval(unsigned milliseconds)
{
    Timer1.SetInterval(milliseconds);
}

void TForm1::SetLabel(const std::string& text)
{
    Label1.SetText(text);
}

void TForm1::ProcessMessages()
{
    UpdateWindow(Handle());
    ui::Application::Get().ProcessMessages();
}

void TForm1::StartProgram(const std::string& commandLine)
{
    ui::StartProgram(commandLine, false, false);
}

void TForm1::ShowMessage(const std::string& text)
{
    ui::Application::Get().ShowMessage(text);
}

void TForm1::Close()
{
    ui::Form::Close();
}

}  // namespace upgrade

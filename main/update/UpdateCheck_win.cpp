// The update check as the main window runs it: the decisions are those of
// UpdateCheck.cpp; this file carries them out on the window's controls and
// through the system. It starts once per run, from the message the window
// posts to itself when it is first shown.
#include "main/update/UpdateCheck.h"

#include <windows.h>

#include "main/MainWindow_win.h"
#include "main/filetools/Decompress_win.h"
#include "main/filetools/FileFunctions_win.h"
#include "main/net/HttpTransfer_win.h"
#include "main/update/Signature_win.h"
#include "main/update/UpdateServer.h"
#include "main/window/CarriedFiles_win.h"
#include "main/window/Language.h"
#include "toolkit/Arguments.h"
#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/StartProgram_win.h"
#include "toolkit/Wait_win.h"

namespace velorin {

namespace {

class WindowUpdateHost final : public UpdateHost {
public:
    explicit WindowUpdateHost(MainWindow& form) : form_(form) {}

    bool English() override { return IsEnglish(form_.LanguageBox.ItemIndex()); }

    void ProcessMessages() override
    {
        app().ProcessMessages();
        LeaveIfClosing();
    }

    void SetStatusLine(const std::string& text) override { form_.BusyStatusLabel.SetText(text); }
    void SetSecondLine(const std::string& text) override { form_.BusySecondLineLabel.SetText(text); }
    void ShowBusyPanel(bool shown) override { form_.BusyPanel.SetVisible(shown); }

    void SetEnabled(CheckControl control, bool enabled) override
    {
        switch (control) {
            case CheckControl::EraseButton:
                form_.EraseButton.SetEnabled(enabled);
                break;
            case CheckControl::LanguageBox:
                form_.LanguageBox.SetEnabled(enabled);
                break;
            case CheckControl::AddressEdit:
                form_.AddressEdit.SetEnabled(enabled);
                break;
        }
    }

    void ClearPictureFields() override { form_.OnEraseClick(); }

    void ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) override
    {
        const UINT icons = icon == BoxIcon::Error ? MB_ICONERROR : icon == BoxIcon::Question ? MB_ICONQUESTION : 0;
        app().Ask(text, caption, MB_OK | icons);
        LeaveIfClosing();
    }

    bool AskYesNo(const std::string& text, const std::string& caption) override
    {
        const bool yes = app().Ask(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
        LeaveIfClosing();
        return yes;
    }

    std::uint64_t WindowHandleValue() override { return std::uint64_t(reinterpret_cast<uintptr_t>(form_.Handle())); }
    void CloseWindow() override { form_.Close(); }
    [[noreturn]] void EndProgram() override { ExitProcess(0); }

    std::string RunningVersion() override { return GetFileVersionString(form_.ProgramFile()); }
    std::string ProgramFile() override { return form_.ProgramFile(); }
    std::string ProgramFolder() override { return form_.ProgramFolder(); }

    std::vector<std::string> ProgramArguments() override
    {
        std::vector<std::string> arguments = ui::SplitArguments(GetCommandLineA());
        if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's own name
        return arguments;
    }

    void WriteUpdater() override { SaveResourceAsFile("upgrade", "RC_DATA4", form_.ProgramFolder() + "Upgrade.exe"); }

    void WriteFile(const std::string& path, const std::string& bytes) override { ui::ReplaceFileContents(path, bytes); }

    std::int64_t FileSize64(const std::string& path) override { return std::int64_t(FoundFileSize(path).value_or(0)); }

    // The low 32 bits of the size, as the updater's readiness check reads it.
    std::int32_t FileSizeOrMinusOne(const std::string& path) override
    {
        const std::optional<uint64_t> size = FoundFileSize(path);
        return size ? std::int32_t(uint32_t(*size)) : -1;
    }

    bool FileExists(const std::string& path) override { return ui::FileExists(path); }

    void Decompress(const std::string& archivePath, const std::string& outputPath) override
    {
        DecompressFileTo(archivePath, outputPath);
    }

    bool IsInflationOf(const std::string& path, const std::string& gzipBytes) override
    {
        return FileIsInflationOf(path, gzipBytes);
    }

    void StartProcess(const std::string& commandLine) override
    {
        ui::StartProgram(commandLine, ui::StartWait::None, false);
    }

    bool Fetch(const std::string& url, std::size_t limit, std::string& body, std::uint32_t timeLimit) override
    {
        return FetchWithMessages(url, limit, body, kUpdateServerProfile, timeLimit);
    }

    bool VerifySignature(const char* label, const std::string& data, const std::string& signature) override
    {
        return VerifyPublisherSignature(UpdateSigningKey(), label, data, signature);
    }

    std::string Sha256(const std::string& data) override { return velorin::Sha256(data); }

    std::uint32_t TickCount() override { return GetTickCount(); }
    void DelayWithMessages(std::uint32_t milliseconds) override { ui::DelayWithMessages(milliseconds); }
    void Sleep(std::uint32_t milliseconds) override { ::Sleep(milliseconds); }

private:
    static ui::Application& app() { return ui::Application::Get(); }

    // Once the window has been closed, the check goes no further and shows nothing more.
    static void LeaveIfClosing()
    {
        if (app().Terminated()) throw ui::Abandoned{};
    }

    MainWindow& form_;
};

}  // namespace

void MainWindow::CheckForUpdate()
{
    WindowUpdateHost host(*this);
    RunUpdateCheck(host, UpdateServerHost());
}

}  // namespace velorin

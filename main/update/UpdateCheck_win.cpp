// The update check as the main window runs it: the decisions are those of
// UpdateCheck.cpp; this file carries them out on the window's controls and
// through the system. It starts once per run, from the message the window
// posts to itself when it is first shown.
#include "main/update/UpdateCheck.h"

#include <windows.h>

#include "main/MainWindow_win.h"
#include "main/filetools/ArchiveInflater_win.h"
#include "main/net/FetchWorker_win.h"
#include "main/update/Signature_win.h"
#include "main/update/UpdateServer.h"
#include "main/window/CarriedFiles_win.h"
#include "toolkit/CommandLine_win.h"
#include "toolkit/Sha256_win.h"

namespace velorin {

namespace {

class WindowUpdateHost final : public UpdateWindow, public UpdateProgram, public UpdateSource {
public:
    explicit WindowUpdateHost(MainWindow& form) : form_(form) {}

    // ---- UpdateWindow ----------------------------------------------------------------
    bool English() override { return form_.InEnglish(); }

    bool RetrievalHoldsControls() override { return form_.Controls().Holder() == ControlsHolder::Retrieval; }

    // Posted, so that the check runs from the message loop once the Go's
    // handler has returned, not inside it.
    void CheckAgainOnceControlsFree() override
    {
        const HWND window = form_.Handle();
        form_.Controls().WhenFree([window] { PostMessageW(window, WM_VELORIN_UPDATECHECK, 0, 0); });
    }

    bool TakeControls() override
    {
        if (!form_.Controls().Take(ControlsHolder::UpdateCheck)) return false;
        form_.MakeControlsBusy(true, false);
        return true;
    }

    void GiveControlsBack() override
    {
        form_.Controls().Give(ControlsHolder::UpdateCheck);
        form_.ShowIdleControls();
        // Files dropped while the check held the controls come now.
        PostMessageW(form_.Handle(), WM_VELORIN_DEFERRED_DROP, 0, 0);
    }

    void ShowBusyPanel() override { form_.ShowBusyPanel(kBusyPanelLeft); }
    void HideBusyPanel() override { form_.HideBusyPanel(); }
    void SetStatusLine(const std::string& text) override { form_.SetBusyStatus(text); }
    void SetSecondLine(const std::string& text) override { form_.SetBusySecondLine(text); }

    void ClearPicture() override { form_.ClearPicture(); }

    handover::WindowValue Handle() override
    {
        return handover::WindowValueOf(reinterpret_cast<std::uintptr_t>(form_.Handle()));
    }
    void Close() override { form_.Close(); }
    [[noreturn]] void EndProgram() override { ExitProcess(0); }

    // ---- UpdateProgram ---------------------------------------------------------------
    std::string RunningVersion() override { return GetFileVersionString(form_.ProgramFile()); }
    std::string ProgramFile() override { return form_.ProgramFile(); }

    std::vector<std::string> ProgramArguments() override { return ui::ProgramArguments(); }

    void WriteUpdater() override
    {
        SaveResourceAsFile("upgrade", "RC_DATA4", handover::UpdaterFileOf(form_.ProgramFile()));
    }

    std::optional<std::string> InflateTo(const std::string& archive, const std::string& path) override
    {
        return InflateArchiveTo(archive, path, &form_.Progress());
    }

    // ---- UpdateSource --------------------------------------------------------------------
    bool Fetch(const std::string& url, std::size_t limit, std::string& body, std::uint32_t timeLimit) override
    {
        return FetchWithMessages(url, limit, body, kUpdateServerProfile, timeLimit) == ui::WorkEnd::Done;
    }

    ui::WorkEnd FetchArchive(const std::string& url, std::size_t limit, std::string& body) override
    {
        return FetchWithMessages(url, limit, body, kUpdateServerProfile, 0, &form_.Progress());
    }

    bool VerifySignature(const char* label, const std::string& data, const std::string& signature) override
    {
        return VerifyPublisherSignature(UpdateSigningKey(), label, data, signature);
    }

    std::string Sha256(const std::string& data) override { return ui::Sha256Of(data); }
    std::optional<std::string> FileSha256(const std::string& path) override { return ui::Sha256OfFile(path); }

private:
    MainWindow& form_;
};

}  // namespace

void MainWindow::CheckForUpdate()
{
    WindowUpdateHost host(*this);
    RunUpdateCheck({system_, host, host, host}, UpdateServerHost());
}

}  // namespace velorin

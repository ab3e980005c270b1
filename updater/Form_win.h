// Upgrade's window: a status line and an Abort button, above every other
// window. It reads the command line at creation and carries out, through
// the system, what the updater's timer decides.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "toolkit/Application_win.h"
#include "toolkit/Controls_win.h"
#include "updater/Upgrader.h"

namespace upgrade {

class TForm1 : public ui::Form, private UpgradeHost {
public:
    // Creates the hidden window and its controls, then runs FormCreate, which
    // ends the process when the command line cannot be used.
    void Create();

    void FormCreate();
    void AppIdle();
    void FormActivate();
    void Timer1Timer();
    void Button2Click();
    void FormClose();

    ui::Bevel Bevel1;
    ui::Label Label1;
    ui::Button Button2;
    ui::Timer Timer1;

private:
    void CreateControls();
    void BindEvents();
    [[noreturn]] void EndWithMessage(const std::string& text);

    // UpgradeHost
    int WindowTitleLength(std::int32_t window) override;
    bool FileExists(const std::string& path) override;
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override;
    void SetAttributes(const std::string& path, std::uint32_t attributes) override;
    std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) override;
    std::uint32_t RemoveFile(const std::string& path) override;
    void SetTimerEnabled(bool enabled) override;
    void SetTimerInterval(unsigned milliseconds) override;
    void SetLabel(const std::string& text) override;
    void ProcessMessages() override;
    void StartProgram(const std::string& commandLine) override;
    void ShowMessage(const std::string& text) override;
    void Close() override;

    std::unique_ptr<Upgrader> upgrader_;
};

}  // namespace upgrade

// Upgrade's window: a status line and an Abort button, above every other
// window. It reads the command line at creation and carries out, through
// the system, what the updater's timer decides.
#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "toolkit/Application_win.h"
#include "toolkit/Controls_win.h"
#include "toolkit/WindowsSystem_win.h"
#include "updater/Upgrader.h"

namespace upgrade {

class UpgradeWindow : public ui::Form, private UpgradeWindowHost {
public:
    // Creates the hidden window and its controls, then runs OnCreate, which
    // ends the process when the command line cannot be used.
    void Create();

    void OnCreate();
    void OnFirstIdle();
    void OnActivate();
    void OnTimer();
    void OnAbortClick();
    void OnClose();

    ui::Bevel Frame;
    ui::Label StatusLabel;
    ui::Button AbortButton;
    ui::Timer StepTimer;

private:
    void CreateControls();
    void BindEvents();
    [[noreturn]] void EndWithMessage(const std::string& text);

    // UpgradeWindowHost
    int WindowTitleLength(handover::WindowValue window) override;
    void SetTimerEnabled(bool enabled) override;
    void SetTimerInterval(unsigned milliseconds) override;
    void SetLabel(const std::string& text) override;
    void Close() override;

    ui::WindowsSystem system_;
    std::unique_ptr<Upgrader> upgrader_;
};

}  // namespace upgrade

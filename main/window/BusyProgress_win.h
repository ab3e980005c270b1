// How long work shows on the busy panel: once a download or the update's
// decompression has lasted half a second, a progress bar, a line telling
// how much of how much has come, and a Cancel button (enabled when the work
// may be stopped) appear under the panel's two lines, the panel growing to
// hold them, and the taskbar button shows the same share where the system
// offers it. Work that ends sooner shows none of it, so a quick Go does not
// flicker. Esc does what Cancel does.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <shobjidl.h>

#include <functional>
#include <string>

#include "toolkit/ComRef_win.h"
#include "toolkit/Progress.h"

namespace velorin {

class MainWindow;

// Where the bar, its line and Cancel stand in the panel, and the panel's
// height without and with them (design units).
constexpr int kBusyPanelHeight = 105;
constexpr int kBusyPanelHeightWithProgress = 141;

class BusyProgress final : public ui::ProgressWatch {
public:
    explicit BusyProgress(MainWindow& form) : form_(form) {}
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    void Begin(const ui::WorkProgress& progress, std::function<void()> stop) override;
    void Update() override;
    void End() override;

    // Stops the work in progress when it may be stopped; nothing otherwise.
    void Stop();
    // The bar, its line and Cancel hidden, the panel back to its own
    // height, the taskbar button without progress: as the panel goes. The
    // parts stay shown from one piece of work to the next while the panel
    // does (a Go's page, then its picture).
    void Hide();

private:
    void ShowParts();
    void Refresh();
    void ShowOnTaskbar(std::uint64_t done, std::optional<std::uint64_t> total);

    MainWindow& form_;
    const ui::WorkProgress* progress_ = nullptr;
    std::function<void()> stop_;
    DWORD began_ = 0;
    bool shown_ = false;
    std::string line_;
    bool taskbarTried_ = false;
    ui::ComRef<ITaskbarList3> taskbar_;
};

}  // namespace velorin

#include "main/window/BusyProgress_win.h"

#include "main/ControlIds.h"
#include "main/MainWindow_win.h"
#include "main/window/ProgressText.h"

namespace velorin {

namespace {

// The panel's height changes under its own drawing: its edge is drawn again
// whole, with everything in it.
void Resize(ui::Panel& panel, int height)
{
    panel.SetSize(panel.Width(), height);
    RedrawWindow(panel.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

static_assert(ids::CancelButton == IDCANCEL, "Esc and Cancel are one command");

// Work shorter than this shows no bar.
constexpr DWORD kShowAfterMs = 500;

}  // namespace

void BusyProgress::Begin(const ui::WorkProgress& progress, std::function<void()> stop)
{
    progress_ = &progress;
    stop_ = std::move(stop);
    began_ = GetTickCount();
    if (shown_) {
        form_.CancelButton.SetEnabled(bool(stop_));
        Refresh();
    }
}

void BusyProgress::Update()
{
    if (!progress_) return;
    if (!shown_) {
        if (GetTickCount() - began_ < kShowAfterMs) return;
        ShowParts();
    }
    Refresh();
}

void BusyProgress::End()
{
    // The bar shows where the work ended until the next work or the panel's end.
    if (shown_ && !ui::Application::Get().Terminated()) Refresh();
    progress_ = nullptr;
    stop_ = nullptr;
    if (shown_) form_.CancelButton.SetEnabled(false);
}

void BusyProgress::Stop()
{
    if (!stop_) return;
    const std::function<void()> stop = stop_;
    stop();
}

void BusyProgress::Hide()
{
    if (!shown_) return;
    shown_ = false;
    line_.clear();
    form_.TransferBar.SetVisible(false);
    form_.ProgressLineLabel.SetVisible(false);
    form_.CancelButton.SetVisible(false);
    Resize(form_.BusyPanel, kBusyPanelHeight);
    if (taskbar_) taskbar_->SetProgressState(form_.Handle(), TBPF_NOPROGRESS);
}

void BusyProgress::ShowParts()
{
    shown_ = true;
    Resize(form_.BusyPanel, kBusyPanelHeightWithProgress);
    form_.CancelButton.SetEnabled(bool(stop_));
    // Cancel first: whoever sees the bar can reach it.
    for (ui::Control* part :
         std::initializer_list<ui::Control*>{&form_.CancelButton, &form_.TransferBar, &form_.ProgressLineLabel})
        part->SetVisible(true);
}

void BusyProgress::Refresh()
{
    const std::uint64_t done = progress_->done.load(std::memory_order_relaxed);
    const std::optional<std::uint64_t> total = progress_->Total();
    form_.TransferBar.Show(done, total);
    const std::string line = ProgressLine(done, total, form_.InEnglish());
    if (line != line_) {
        line_ = line;
        form_.ProgressLineLabel.SetText(line);
    }
    ShowOnTaskbar(done, total);
}

// The taskbar's list is a shell object: COM, which the window thread starts
// for the shell's objects anyway, comes first. A system without it (before
// Windows 7) shows nothing there.
void BusyProgress::ShowOnTaskbar(std::uint64_t done, std::optional<std::uint64_t> total)
{
    if (!taskbarTried_) {
        taskbarTried_ = true;
        ui::Application::Get().StartOle();
        if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                    reinterpret_cast<void**>(taskbar_.Out()))) ||
            FAILED(taskbar_->HrInit()))
            taskbar_.Reset();
    }
    if (!taskbar_) return;
    if (!total) {
        taskbar_->SetProgressState(form_.Handle(), TBPF_INDETERMINATE);
        return;
    }
    taskbar_->SetProgressState(form_.Handle(), TBPF_NORMAL);
    taskbar_->SetProgressValue(form_.Handle(), done, *total ? *total : 1);
}

void MainWindow::OnCancel()
{
    busyProgress_.Stop();
}

}  // namespace velorin

#include "main/retrieval/IdleState_win.h"

#include "toolkit/Error.h"
#include "toolkit/Files_win.h"

namespace velorin {

const char kDownloadFailedMessage[] = "Erreur durant le téléchargement";

namespace {
constexpr int kBusyPanelTop = 192;
}

bool WroteFile(const std::string& path, const std::string& bytes)
{
    try {
        ui::ReplaceFileContents(path, bytes);
        return true;
    } catch (const ui::Error&) {
        return false;
    }
}

void ShowBusyPanel(MainWindow& form, int left)
{
    ui::Panel& panel = form.BusyPanel;
    panel.SetBounds(left, kBusyPanelTop, panel.Width(), panel.HeightDesign());
    panel.SetVisible(true);
    form.PictureBox.Clear();
    // No forced repaint here: the download that follows runs on a worker
    // while the window keeps painting, so the panel shows as soon as the
    // download lasts long enough to be seen.
}

RetrievalInProgress::RetrievalInProgress(MainWindow& form) : form_(form)
{
    form_.retrieving_ = true;
}

RetrievalInProgress::~RetrievalInProgress()
{
    form_.retrieving_ = false;
    // Files dropped meanwhile are handled now, in the order they came.
    std::vector<HDROP> drops;
    drops.swap(form_.deferredDrops_);
    for (HDROP drop : drops) {
        if (ui::Application::Get().Terminated() || !PostMessageA(form_.Handle(), WM_DROPFILES, WPARAM(drop), 0))
            DragFinish(drop);
    }
}

namespace {

void EnableControls(MainWindow& form)
{
    form.EraseButton.SetEnabled(true);
    form.SaveButton.SetEnabled(true);
    form.GoButton.SetEnabled(true);
    form.LanguageBox.SetEnabled(true);
    form.AddressEdit.SetEnabled(true);
    form.AddressEdit.SetColor(ui::clWindow());
}

}  // namespace

void RestoreControls(MainWindow& form)
{
    EnableControls(form);
    form.BusyPanel.SetVisible(false);
}

void RestoreIdleWithEmptyAddress(MainWindow& form)
{
    EnableControls(form);
    // The address field ends empty, so "<--Go!" waits for new text.
    form.AddressEdit.SetText("");
    form.GoButton.SetEnabled(false);
    form.BusyPanel.SetVisible(false);
}

}  // namespace velorin

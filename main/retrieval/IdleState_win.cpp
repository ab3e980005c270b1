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

void ShowBusyPanel(TForm1& form, int left)
{
    ui::Panel& panel = form.PanelTelechargement;
    panel.SetBounds(left, kBusyPanelTop, panel.Width(), panel.HeightDesign());
    panel.SetVisible(true);
    form.Image1.Clear();
    // No forced repaint here: the download that follows runs on a worker
    // while the window keeps painting, so the panel shows as soon as the
    // download lasts long enough to be seen.
}

RetrievalInProgress::RetrievalInProgress(TForm1& form) : form_(form)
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

void RestoreControls(TForm1& form)
{
    form.Button1.SetEnabled(true);
    form.Button12.SetEnabled(true);
    form.Button5.SetEnabled(true);
    form.ComboBox1.SetEnabled(true);
    form.Edit1.SetEnabled(true);
    form.Edit1.SetColor(ui::clWindow());
    form.PanelTelechargement.SetVisible(false);
}

void RestoreIdleAfterGo(TForm1& form)
{
    RestoreControls(form);
    // A Go ends with an empty address field, so "<--Go!" waits for new text.
    form.Edit1.SetText("");
    form.Button5.SetEnabled(false);
}

}  // namespace velorin

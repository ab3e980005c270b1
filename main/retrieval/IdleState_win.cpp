#include "main/retrieval/IdleState_win.h"

namespace velorin {

const char kDownloadFailedMessage[] = "Erreur durant le téléchargement";

namespace {
constexpr int kBusyPanelTop = 192;
}

void ShowBusyPanel(TForm1& form, int left)
{
    ui::Panel& panel = form.PanelTelechargement;
    panel.SetBounds(left, kBusyPanelTop, panel.Width(), panel.HeightDesign());
    panel.SetVisible(true);
    form.Image1.Clear();
    ui::Application::Get().ProcessMessages();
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

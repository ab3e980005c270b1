// The picture step: download the picture the address names into
// imagetemp.<ext> beside the program and show it.
#include "main/Form1_win.h"
#include "main/retrieval/IdleState_win.h"
#include "main/retrieval/PictureName.h"
#include "main/retrieval/WebDownload_win.h"

namespace velorin {

namespace {
constexpr int kPictureBusyLeft = 32;
}

void TForm1::Button4Click()
{
    EditAdrPhoto.SetText(CutAtQuery(EditAdrPhoto.Text()));
    const std::string extension = ExtensionFromAddress(EditAdrPhoto.Text());
    Edit2.SetText(extension);
    RestoringOnError(
        [&] {
            ShowBusyPanel(*this, kPictureBusyLeft);
            const std::string target = ProgramFolder() + TempPictureName(extension);
            std::optional<DownloadedPicture> picture;
            if (ExtensionNamesPlainFile(extension)) {
                const SIZE box = Image1.BoxSize();
                picture = DownloadPicture(EditAdrPhoto.Text(), target, box.cx, box.cy, Image1.BackgroundRgb());
            }
            if (picture && WroteFile(target, picture->bytes)) {
                // A picture that cannot be shown fails as loading the written file would.
                if (picture->decodeError) std::rethrow_exception(picture->decodeError);
                Image1.ShowFitted(picture->shown);
                Button1.SetEnabled(true);
                Button12.SetEnabled(true);
                Button5.SetEnabled(true);
                ComboBox1.SetEnabled(true);
                Edit1.SetEnabled(true);
                Edit1.SetColor(ui::clWindow());
                Edit1.SetText("");
                Button5.SetEnabled(false);
                PanelTelechargement.SetVisible(false);
            } else {
                ui::Application::Get().ShowMessage(kDownloadFailedMessage);
            }
        },
        [this] { RestoreControls(*this); });
    RestoreControls(*this);
}

}  // namespace velorin

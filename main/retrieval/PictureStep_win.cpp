// The picture step: download the picture the address names into
// imagetemp.<ext> beside the program and show it.
#include "main/MainWindow_win.h"
#include "main/retrieval/IdleState_win.h"
#include "main/retrieval/PictureName.h"
#include "main/retrieval/WebDownload_win.h"

namespace velorin {

namespace {
constexpr int kPictureBusyLeft = 32;
}

void MainWindow::RunPictureStep()
{
    PictureAddressEdit.SetText(CutAtQuery(PictureAddressEdit.Text()));
    const std::string extension = ExtensionFromAddress(PictureAddressEdit.Text());
    PictureExtensionEdit.SetText(extension);
    RestoringOnError(
        [&] {
            ShowBusyPanel(*this, kPictureBusyLeft);
            const std::string target = ProgramFolder() + TempPictureName(extension);
            std::optional<DownloadedPicture> picture;
            if (ExtensionNamesPlainFile(extension)) {
                const SIZE box = PictureBox.BoxSize();
                picture =
                    DownloadPicture(PictureAddressEdit.Text(), target, box.cx, box.cy, PictureBox.BackgroundRgb());
            }
            if (picture && WroteFile(target, picture->bytes)) {
                // A picture that cannot be shown fails as loading the written file would.
                if (picture->decodeError) std::rethrow_exception(picture->decodeError);
                PictureBox.ShowFitted(picture->shown);
                RestoreIdleWithEmptyAddress(*this);
            } else {
                ui::Application::Get().ShowMessage(kDownloadFailedMessage);
            }
        },
        [this] { RestoreControls(*this); });
    RestoreControls(*this);
}

}  // namespace velorin

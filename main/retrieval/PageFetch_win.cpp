// The Go: fetching the photo page, finding the picture's address in it and
// handing over to the picture step.
#include "main/MainWindow_win.h"
#include "main/retrieval/AddressSearch.h"
#include "main/retrieval/IdleState_win.h"
#include "main/retrieval/PageText.h"
#include "main/retrieval/WebDownload_win.h"

namespace velorin {

namespace {
// During the page download the panel stands 8 pixels right of its place.
constexpr int kPageBusyLeft = 40;
}  // namespace

void MainWindow::OnAddressChange()
{
    GoButton.SetEnabled(!AddressEdit.Text().empty());
}

void MainWindow::OnGoClick()
{
    const RetrievalInProgress busy(*this);
    EraseButton.SetEnabled(false);
    SaveButton.SetEnabled(false);
    GoButton.SetEnabled(false);
    LanguageBox.SetEnabled(false);
    AddressEdit.SetEnabled(false);
    AddressEdit.SetColor(ui::clSilver);
    RestoringOnError(
        [this] {
            OnLanguageChange();
            ShowBusyPanel(*this, kPageBusyLeft);
            const std::optional<std::string> page = DownloadPage(AddressEdit.Text());
            if (page && WroteFile(ProgramFolder() + "page.htm", *page)) {
                PageText = PageTextFromBytes(*page);
                FindPictureAddress();
                RunPictureStep();
            } else {
                ui::Application::Get().ShowMessage(kDownloadFailedMessage);
            }
        },
        [this] { RestoreIdleWithEmptyAddress(*this); });
    RestoreIdleWithEmptyAddress(*this);
}

void MainWindow::FindPictureAddress()
{
    AddressSearchState state{FirstSearchWindow, SecondSearchWindow, PictureAddressEdit.Text()};
    SearchPictureAddress(PageText, state);
    FirstSearchWindow = std::move(state.firstWindow);
    SecondSearchWindow = std::move(state.secondWindow);
    PictureAddressEdit.SetText(state.address);
}

}  // namespace velorin

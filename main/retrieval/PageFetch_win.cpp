// The Go: fetching the photo page, finding the picture's address in it and
// handing over to the picture step.
#include "main/Form1_win.h"
#include "main/retrieval/AddressSearch.h"
#include "main/retrieval/IdleState_win.h"
#include "main/retrieval/PageText.h"
#include "main/retrieval/WebDownload_win.h"

namespace velorin {

namespace {
// During the page download the panel stands 8 pixels right of its place.
constexpr int kPageBusyLeft = 40;
}  // namespace

void TForm1::Edit1Change()
{
    Button5.SetEnabled(!Edit1.Text().empty());
}

void TForm1::Button5Click()
{
    const RetrievalInProgress busy(*this);
    Button1.SetEnabled(false);
    Button12.SetEnabled(false);
    Button5.SetEnabled(false);
    ComboBox1.SetEnabled(false);
    Edit1.SetEnabled(false);
    Edit1.SetColor(ui::clSilver);
    RestoringOnError(
        [this] {
            ComboBox1Change();
            ShowBusyPanel(*this, kPageBusyLeft);
            const std::optional<std::string> page = DownloadPage(Edit1.Text());
            if (page && WroteFile(ProgramFolder() + "page.htm", *page)) {
                Memo1 = PageTextFromBytes(*page);
                Button3Click();
                Button4Click();
            } else {
                ui::Application::Get().ShowMessage(kDownloadFailedMessage);
            }
        },
        [this] { RestoreIdleAfterGo(*this); });
    RestoreIdleAfterGo(*this);
}

void TForm1::Button3Click()
{
    AddressSearchState state{Memo2, Memo3, EditAdrPhoto.Text()};
    SearchPictureAddress(Memo1, state);
    Memo2 = std::move(state.memo2);
    Memo3 = std::move(state.memo3);
    EditAdrPhoto.SetText(state.address);
}

}  // namespace velorin

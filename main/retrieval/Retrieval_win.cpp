// The Go and dropped files as the main window runs them: the steps are
// those of Retrieval.cpp; this file carries them out on the window's
// controls and through the system, and holds the handlers of the address
// field, of "<--Go!" and of the shell's drop message.
#include "main/retrieval/Retrieval.h"

#include <windows.h>

#include <vector>

#include "main/MainWindow_win.h"
#include "main/retrieval/DropName.h"
#include "main/retrieval/DroppedPage_win.h"
#include "main/retrieval/WebDownload_win.h"
#include "toolkit/DroppedFiles_win.h"
#include "toolkit/WideText_win.h"

namespace velorin {

namespace {

class WindowRetrievalHost final : public RetrievalHost {
public:
    explicit WindowRetrievalHost(MainWindow& form) : form_(form) {}

    // The largest-size box is held too: the picture step reads the choice,
    // which stays as it was for the whole of the work.
    bool TakeControls(RetrievalKind kind) override
    {
        if (!form_.Controls().Take(ControlsHolder::Retrieval)) return false;
        before_ = form_.CurrentControls();
        form_.MakeControlsBusy(kind == RetrievalKind::Go, true);
        // Emptying the field leaves Go disabled: its change handler sees no text.
        if (kind == RetrievalKind::Drop) form_.SetAddress("");
        return true;
    }

    void GiveControlsBack(RetrievalKind kind, bool stopped) override
    {
        if (stopped) {
            // As if the work had not been made: every control as it was
            // (Save disabled still before the first picture), the address
            // still there, so that Enter tries it again, and the picture.
            form_.RestoreControls(before_);
            form_.ShowPicture(pictureBefore_);
        } else {
            // A Go ends with the address field empty, so "<--Go!" waits for
            // new text; a drop leaves Go enabled over the field it emptied.
            // Save is enabled either way: the work has ended.
            if (kind == RetrievalKind::Go) form_.SetAddress("");
            form_.ShowIdleControls();
            if (kind == RetrievalKind::Drop) form_.EnableGo();
        }
        pictureBefore_ = {};
        pictureTaken_ = false;
        form_.Controls().Give(ControlsHolder::Retrieval);
    }

    void ApplyLanguage() override { form_.OnLanguageChange(); }

    // The picture the box showed before the work is kept, to come back when
    // the user stops it. No forced repaint here: the download that follows
    // runs on a worker while the window keeps painting, so the panel shows
    // as soon as the download lasts long enough to be seen.
    void ShowBusyPanel(int left) override
    {
        if (!pictureTaken_) {
            pictureBefore_ = form_.TakeShownPicture();
            pictureTaken_ = true;
        }
        form_.ShowBusyPanel(left);
    }

    void ShowPicture(const ui::Raster& shown) override { form_.ShowPicture(shown); }
    bool LargestSizeChosen() override { return form_.LargestSizeChosen(); }
    void ScheduleDeferredDrop() override { PostMessageW(form_.Handle(), WM_VELORIN_DEFERRED_DROP, 0, 0); }

    std::unique_ptr<PendingPage> RequestPage(const std::string& url) override
    {
        return StartPageDownload(url, form_.Progress());
    }

    Fetched<DownloadedPicture> FetchPicture(const std::string& url, const std::string& fileName) override
    {
        const SIZE box = form_.PictureBoxSize();
        return DownloadPicture(url, fileName, box.cx, box.cy, form_.PictureBackgroundRgb(), form_.Progress());
    }

    Fetched<std::string> ReadPageFile(const std::string& path) override
    {
        return ReadDroppedPage(path, form_.Progress());
    }

    // The last four characters, upper-cased by the rules of the user's locale.
    bool IsGifName(const std::string& path) override
    {
        std::wstring tail = DropNameTail(ui::Widen(path));
        if (!tail.empty()) CharUpperBuffW(tail.data(), DWORD(tail.size()));
        return tail == L".GIF";
    }

private:
    MainWindow& form_;
    // The controls and the picture as the work found them.
    MainWindow::ControlsState before_{};
    ui::Raster pictureBefore_;
    bool pictureTaken_ = false;
};

}  // namespace

std::unique_ptr<RetrievalHost> MakeRetrievalHost(MainWindow& form)
{
    return std::make_unique<WindowRetrievalHost>(form);
}

void MainWindow::OnAddressChange()
{
    // While a job holds the controls, Go stays as it left it.
    if (controls_.Holder() != ControlsHolder::Nobody) return;
    GoButton.SetEnabled(!AddressEdit.Text().empty());
}

void MainWindow::OnGoClick()
{
    retrieval_.Go(AddressEdit.Text());
}

// The drop's paths are taken at once, so that a drop that has to wait for a
// Go in progress waits with its paths alone; the drop itself is released on
// every way out of the handler.
void MainWindow::OnDropFiles(HDROP drop)
{
    const ui::DroppedFiles dropped(drop);
    retrieval_.Drop(dropped.Paths());
}

}  // namespace velorin

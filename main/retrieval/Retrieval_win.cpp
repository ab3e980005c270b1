// The Go and dropped files as the main window runs them: the steps are
// those of Retrieval.cpp; this file carries them out on the window's
// controls and through the system, and holds the handlers of the address
// field, of "<--Go!" and of the shell's drop message.
#include "main/retrieval/Retrieval.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "main/MainWindow_win.h"
#include "main/retrieval/DropName.h"
#include "main/retrieval/DroppedPage_win.h"
#include "main/retrieval/WebDownload_win.h"
#include "toolkit/WideText_win.h"

namespace velorin {

namespace {

class WindowRetrievalHost final : public RetrievalHost {
public:
    explicit WindowRetrievalHost(MainWindow& form) : form_(form) {}

    bool TakeControls(RetrievalKind kind) override
    {
        if (!form_.Controls().Take(ControlsHolder::Retrieval)) return false;
        before_ = {form_.EraseButton.Enabled(), form_.SaveButton.Enabled(),     form_.GoButton.Enabled(),
                   form_.LanguageBox.Enabled(), form_.LargestSizeBox.Enabled(), form_.AddressEdit.Enabled(),
                   form_.AddressEdit.Color(),   form_.AddressEdit.Text()};
        form_.EraseButton.SetEnabled(false);
        form_.SaveButton.SetEnabled(false);
        form_.GoButton.SetEnabled(false);
        if (kind == RetrievalKind::Go) form_.LanguageBox.SetEnabled(false);
        // The picture step reads the choice: it stays as it was for the whole of the work.
        form_.LargestSizeBox.SetEnabled(false);
        form_.AddressEdit.SetEnabled(false);
        form_.AddressEdit.SetColor(ui::clSilver);
        // Emptying the field leaves Go disabled: its change handler sees no text.
        if (kind == RetrievalKind::Drop) form_.AddressEdit.SetText("");
        return true;
    }

    void GiveControlsBack(RetrievalKind kind, bool stopped) override
    {
        if (stopped) {
            // As if the work had not been made: every control as it was
            // (Save disabled still before the first picture), the address
            // still there, so that Enter tries it again, and the picture.
            form_.EraseButton.SetEnabled(before_.erase);
            form_.SaveButton.SetEnabled(before_.save);
            form_.GoButton.SetEnabled(before_.go);
            form_.LanguageBox.SetEnabled(before_.language);
            form_.LargestSizeBox.SetEnabled(before_.largestSize);
            form_.AddressEdit.SetEnabled(before_.address);
            form_.AddressEdit.SetColor(before_.addressColor);
            form_.AddressEdit.SetText(before_.addressText);
            form_.PictureBox.PutBack();
            GiveBack();
            return;
        }
        form_.EraseButton.SetEnabled(true);
        form_.SaveButton.SetEnabled(true);
        form_.GoButton.SetEnabled(true);
        form_.LanguageBox.SetEnabled(true);
        form_.LargestSizeBox.SetEnabled(true);
        form_.AddressEdit.SetEnabled(true);
        form_.AddressEdit.SetColor(ui::clWindow());
        if (kind == RetrievalKind::Go) {
            // The address field ends empty, so "<--Go!" waits for new text.
            form_.AddressEdit.SetText("");
            form_.GoButton.SetEnabled(false);
        }
        GiveBack();
    }

    void ApplyLanguage() override { form_.OnLanguageChange(); }

    // No forced repaint here: the download that follows runs on a worker
    // while the window keeps painting, so the panel shows as soon as the
    // download lasts long enough to be seen.
    void ShowBusyPanel(int left) override { form_.ShowBusyPanel(left); }

    void ShowPicture(const ui::Raster& shown) override { form_.PictureBox.ShowFitted(shown); }
    bool LargestSizeChosen() override { return form_.LargestSizeBox.Checked(); }
    void ScheduleDeferredDrop() override { PostMessageW(form_.Handle(), WM_VELORIN_DEFERRED_DROP, 0, 0); }

    Fetched<std::string> FetchPage(const std::string& url) override { return DownloadPage(url, form_.Progress()); }

    Fetched<DownloadedPicture> FetchPicture(const std::string& url, const std::string& fileName) override
    {
        const SIZE box = form_.PictureBox.BoxSize();
        return DownloadPicture(url, fileName, box.cx, box.cy, form_.PictureBox.BackgroundRgb(), form_.Progress());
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
    // The controls as the work found them.
    struct ControlsBefore {
        bool erase, save, go, language, largestSize, address;
        COLORREF addressColor;
        std::string addressText;
    };

    // The end of every way back: the panel goes, the controls are free again.
    void GiveBack()
    {
        form_.PictureBox.ForgetSetAside();
        form_.HideBusyPanel();
        form_.Controls().Give(ControlsHolder::Retrieval);
        // Disabling the address field took the keyboard focus away: give it
        // back, so that the next address can be typed (or pasted) at once.
        form_.RefocusIfLost(form_.AddressEdit);
    }

    MainWindow& form_;
    ControlsBefore before_{};
};

class DropRelease {
public:
    explicit DropRelease(HDROP drop) : drop_(drop) {}
    ~DropRelease() { DragFinish(drop_); }
    DropRelease(const DropRelease&) = delete;
    DropRelease& operator=(const DropRelease&) = delete;

private:
    HDROP drop_;
};

std::string DroppedPath(HDROP drop, UINT index)
{
    const UINT length = DragQueryFileW(drop, index, nullptr, 0);
    std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
    const UINT got = DragQueryFileW(drop, index, buffer.data(), length + 1);
    return ui::Narrow(std::wstring_view(buffer.data(), std::min<size_t>(got, length)));
}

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
    const DropRelease release(drop);
    std::vector<std::string> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) paths.push_back(DroppedPath(drop, index));
    retrieval_.Drop(paths);
}

}  // namespace velorin

// Files dropped from the shell are taken as saved photo pages: each one's
// text goes through the address search and the picture step.
#include <algorithm>
#include <vector>

#include "main/MainWindow_win.h"
#include "main/retrieval/DropName.h"
#include "main/retrieval/FileBytes_win.h"
#include "main/retrieval/IdleState_win.h"
#include "main/retrieval/PageText.h"

namespace velorin {

namespace {

// Releases the drop on every way out of the handler, an escaping error included.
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
    const UINT length = DragQueryFileA(drop, index, nullptr, 0);
    std::vector<char> buffer(size_t(length) + 1, '\0');
    const UINT got = DragQueryFileA(drop, index, buffer.data(), length + 1);
    return std::string(buffer.data(), std::min<size_t>(got, length));
}

// The last four characters, upper-cased by the rules of the user's locale.
bool IsGifName(const std::string& path)
{
    std::string tail = DropNameTail(path);
    if (!tail.empty()) CharUpperBuffA(tail.data(), DWORD(tail.size()));
    return tail == ".GIF";
}

}  // namespace

void MainWindow::OnDropFiles(HDROP drop)
{
    if (retrieving_) {
        deferredDrops_.push_back(drop);
        return;
    }
    const RetrievalInProgress busy(*this);
    DropRelease release(drop);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        const std::string path = DroppedPath(drop, index);
        if (IsGifName(path)) {
            ui::Application::Get().ShowMessage(kGifRefusedMessage);
            return;
        }
        EraseButton.SetEnabled(false);
        SaveButton.SetEnabled(false);
        GoButton.SetEnabled(false);
        AddressEdit.SetEnabled(false);
        AddressEdit.SetColor(ui::clSilver);
        AddressEdit.SetText("");
        GoButton.SetEnabled(false);
        RestoringOnError(
            [&] {
                PageText = PageTextFromBytes(ReadFileBytes(path));
                FindPictureAddress();
                RunPictureStep();
            },
            [this] { RestoreControls(*this); });
    }
}

}  // namespace velorin

// "Sauvegarde!" copies the downloaded picture file byte for byte to a name
// the user chooses; "Efface!" clears the address and the picture.
#include "main/MainWindow_win.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "toolkit/Files_win.h"
#include "toolkit/WideText_win.h"

namespace velorin {

namespace {

// The save dialog: default extension jpg, one filter entry "Jpg" whose
// pattern is the bare word, the last chosen name proposed again. Since that
// name comes back, saving twice would replace the first picture silently:
// the dialog asks before an existing file is replaced. False when cancelled.
bool AskSaveName(HWND owner, std::string& fileName)
{
    // Room for the longest path the system's file calls take.
    std::vector<wchar_t> buffer(32768, L'\0');
    const std::wstring proposed = ui::Widen(fileName);
    proposed.copy(buffer.data(), std::min(proposed.size(), buffer.size() - 1));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"Jpg\0Jpg\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrDefExt = L"jpg";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&dialog)) return false;
    fileName = ui::Narrow(buffer.data());
    return true;
}

}  // namespace

void MainWindow::OnSaveClick()
{
    if (!AskSaveName(Handle(), LastSaveName)) return;
    // A copy that fails leaves an earlier file of that name as it was and
    // raises the error that names the file, which the window shows.
    ui::CopyFileWhole(retrieval_.PictureFile(), LastSaveName);
}

void MainWindow::OnEraseClick()
{
    SaveButton.SetEnabled(false);
    AddressEdit.SetEnabled(true);
    AddressEdit.SetColor(ui::clWindow());
    AddressEdit.SetText("");
    retrieval_.Forget();
    PictureBox.Clear();
}

}  // namespace velorin

// "Sauvegarde!" copies the downloaded picture file byte for byte to a name
// the user chooses; "Efface!" clears the address and the picture.
#include "main/MainWindow_win.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "main/retrieval/PictureName.h"

namespace velorin {

namespace {

// The save dialog: default extension jpg, one filter entry "Jpg" whose
// pattern is the bare word, the last chosen name proposed again. Since that
// name comes back, saving twice would replace the first picture silently:
// the dialog asks before an existing file is replaced. False when cancelled.
bool AskSaveName(HWND owner, std::string& fileName)
{
    std::vector<char> buffer(32768, '\0');
    fileName.copy(buffer.data(), std::min(fileName.size(), buffer.size() - 1));
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = "Jpg\0Jpg\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = DWORD(buffer.size());
    dialog.lpstrDefExt = "jpg";
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameA(&dialog)) return false;
    fileName = buffer.data();
    return true;
}

}  // namespace

void MainWindow::OnSaveClick()
{
    if (!AskSaveName(Handle(), LastSaveName)) return;
    const std::string source = ProgramFolder() + TempPictureName(PictureExtensionEdit.Text());
    // A failed copy changes nothing and shows nothing.
    CopyFileA(source.c_str(), LastSaveName.c_str(), FALSE);
}

void MainWindow::OnEraseClick()
{
    SaveButton.SetEnabled(false);
    AddressEdit.SetEnabled(true);
    AddressEdit.SetColor(ui::clWindow());
    AddressEdit.SetText("");
    PictureAddressEdit.SetText("");
    PictureBox.Clear();
}

}  // namespace velorin

// "Sauvegarde!" copies the downloaded picture file byte for byte to a name
// the user chooses; "Efface!" clears the address and the picture.
#include "main/MainWindow_win.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/Utf16.h"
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
    const std::wstring chosen(buffer.data());
    // The file system takes a name holding half a character, which no UTF-8
    // text can carry: converted, it would name another file. It is refused,
    // named as it converts, with the odd character shown as such.
    if (ui::HasUnpairedSurrogate(std::u16string_view(reinterpret_cast<const char16_t*>(chosen.data()), chosen.size())))
        throw ui::Error(
            ui::FormatText("Cannot create file \"%s\". %s",
                           {ui::Narrow(chosen),
                            "The name holds a character that is not whole (an unpaired UTF-16 surrogate, shown "
                            "here as \uFFFD): choose another name."}));
    fileName = ui::Narrow(chosen);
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
    AddressEdit.SetEnabled(true);
    AddressEdit.SetColor(ui::clWindow());
    ClearPicture();
}

}  // namespace velorin

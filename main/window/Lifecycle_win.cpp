// The main window's life cycle: clean-up of an earlier update, carried
// libraries, drop target, caption; stored language and the update trigger;
// the controls as work takes them and gives them back, and what the
// window's helpers reach of them.
#include <windows.h>

#include "handover/HandOverContract.h"
#include "main/MainWindow_win.h"
#include "main/OwnFiles.h"
#include "main/window/CarriedFiles_win.h"
#include "main/window/Language.h"
#include "toolkit/DroppedFiles_win.h"
#include "toolkit/Files_win.h"
#include "toolkit/IniFile_win.h"

namespace velorin {

void MainWindow::OnCreate()
{
    // What an earlier update may have left behind: the updater, the new
    // program file it did not put in place, the release's archive.
    ui::DeleteIfExists(handover::UpdaterFileOf(programFile_));
    ui::DeleteIfExists(handover::NewProgramFileOf(programFile_));
    ui::DeleteIfExists(programFolder_ + kReleaseArchiveName);
    // The copy of the previous program that the updater sets aside while it
    // puts the new one in place; it only stays when it was still in use.
    ui::DeleteIfExists(handover::SetAsideFileOf(programFile_));

    for (const CarriedLibrary& library : kCarriedLibraries) {
        const std::string target = programFolder_ + library.fileName;
        if (!ui::FileExists(target)) SaveResourceAsFile(library.resourceName, library.resourceType, target);
    }

    ui::AcceptDroppedFiles(Handle(), true);
    SetCaption("Velorin Version: " + GetFileVersionString(programFile_));
}

void MainWindow::OnShow()
{
    const std::string stored = ui::ReadIniValue(programFolder_ + kConfigFileName, kConfigSection, kConfigKey, "");
    LanguageBox.SetItemIndex(ItemIndexForStored(stored));
    OnLanguageChange();
    RestoreLargestSize();
    PostMessageW(Handle(), WM_VELORIN_UPDATECHECK, 0, 0);
}

void MainWindow::OnClose()
{
    // The new program file stays: the updater may still need it.
    ui::DeleteIfExists(handover::UpdaterFileOf(programFile_));
    ui::DeleteIfExists(programFolder_ + kReleaseArchiveName);
}

void MainWindow::OnDestroy()
{
    ui::AcceptDroppedFiles(Handle(), false);
}

void MainWindow::ShowBusyPanel(int left)
{
    BusyPanel.SetBounds(left, kBusyPanelTop, BusyPanel.Width(), BusyPanel.Height());
    BusyPanel.SetVisible(true);
    PictureBox.Clear();
}

void MainWindow::HideBusyPanel()
{
    BusyPanel.SetVisible(false);
    busyProgress_.Hide();
}

void MainWindow::ShowIdleControls()
{
    EraseButton.SetEnabled(true);
    SaveButton.SetEnabled(retrieval_.Last().saveable);
    LanguageBox.SetEnabled(true);
    LargestSizeBox.SetEnabled(true);
    AddressEdit.SetEnabled(true);
    AddressEdit.SetColor(ui::clWindow());
    GoButton.SetEnabled(!AddressEdit.Text().empty());
    HideBusyPanel();
    RefocusIfLost(AddressEdit);
}

void MainWindow::MakeControlsBusy(bool language, bool greyAddress)
{
    EraseButton.SetEnabled(false);
    SaveButton.SetEnabled(false);
    GoButton.SetEnabled(false);
    if (language) LanguageBox.SetEnabled(false);
    LargestSizeBox.SetEnabled(false);
    AddressEdit.SetEnabled(false);
    if (greyAddress) AddressEdit.SetColor(ui::clSilver);
}

MainWindow::ControlsState MainWindow::CurrentControls() const
{
    return {EraseButton.Enabled(),    SaveButton.Enabled(),  GoButton.Enabled(),  LanguageBox.Enabled(),
            LargestSizeBox.Enabled(), AddressEdit.Enabled(), AddressEdit.Color(), AddressEdit.Text()};
}

void MainWindow::RestoreControls(const ControlsState& state)
{
    EraseButton.SetEnabled(state.erase);
    SaveButton.SetEnabled(state.save);
    GoButton.SetEnabled(state.go);
    LanguageBox.SetEnabled(state.language);
    LargestSizeBox.SetEnabled(state.largestSize);
    AddressEdit.SetEnabled(state.address);
    AddressEdit.SetColor(state.addressColor);
    AddressEdit.SetText(state.addressText);
    HideBusyPanel();
    RefocusIfLost(AddressEdit);
}

void MainWindow::ClearPicture()
{
    AddressEdit.SetText("");
    SaveButton.SetEnabled(false);
    retrieval_.Forget();
    PictureBox.Clear();
}

bool MainWindow::InEnglish() const
{
    return IsEnglish(LanguageBox.ItemIndex());
}

bool MainWindow::LargestSizeChosen() const
{
    return LargestSizeBox.Checked();
}

void MainWindow::SetAddress(const std::string& text)
{
    AddressEdit.SetText(text);
}

void MainWindow::EnableGo()
{
    GoButton.SetEnabled(true);
}

void MainWindow::SetBusyStatus(const std::string& status)
{
    BusyStatusLabel.SetText(status);
}

void MainWindow::SetBusySecondLine(const std::string& second)
{
    BusySecondLineLabel.SetText(second);
}

SIZE MainWindow::PictureBoxSize() const
{
    return PictureBox.BoxSize();
}

std::uint32_t MainWindow::PictureBackgroundRgb() const
{
    return PictureBox.BackgroundRgb();
}

ui::Raster MainWindow::TakeShownPicture()
{
    return PictureBox.TakePicture();
}

void MainWindow::ShowPicture(const ui::Raster& fitted)
{
    PictureBox.ShowFitted(fitted);
}

}  // namespace velorin

// Builds the main window: every control with its text, font, place and
// start state, and the binding of the events to MainWindow's handlers.
#include <windows.h>

#include "main/ControlIds.h"
#include "main/MainWindow_win.h"
#include "main/Paths.h"
#include "main/window/BusyProgress_win.h"
#include "main/window/Language.h"
#include "toolkit/Picture_win.h"

namespace velorin {

namespace {

ui::Font SansSerif(int height, bool bold = false, bool underline = false)
{
    return ui::Font{"MS Sans Serif", height, bold, underline, ui::kNoColor};
}

ui::Font Comic(int height, bool underline = false)
{
    return ui::Font{"Comic Sans MS", height, false, underline, ui::kNoColor};
}

// The window starts in French; the control table holds every caption.
const char* Caption(int id)
{
    return ids::Caption(id, false);
}

}  // namespace

MainWindow::MainWindow(const std::string& programFile)
    : programFile_(programFile),
      programFolder_(FolderOf(programFile)),
      retrievalHost_(MakeRetrievalHost(*this)),
      retrieval_(*retrievalHost_, *retrievalHost_, system_, programFolder_)
{
}

void MainWindow::Create()
{
    ui::FormStyle style;
    style.className = ids::kMainWindowClass;
    style.caption = "Velorin";
    style.clientWidth = 481;
    style.clientHeight = 692;
    style.designDpi = 96;
    style.fixedDialog = true;
    style.centred = true;
    style.icon = LoadIconW(ui::Application::Get().Instance(), L"MAINICON");
    CreateForm(style);
    ui::Application::Get().SetMainWindow(Handle());
    CreateControls();
    BindEvents();
    ui::Application::Get().Guard([this] { OnCreate(); });
}

void MainWindow::CreateControls()
{
    const ui::Font plain = SansSerif(11);

    DonationLineLabel.Create(*this, ids::DonationLineLabel, Caption(ids::DonationLineLabel), 36, 34, SansSerif(16));
    DonateLinkLabel.Create(*this, ids::DonateLinkLabel, Caption(ids::DonateLinkLabel), 108, 66,
                           ui::Font{"Arial", 16, true, true, ui::clBlue});
    InstructionsLabel.Create(*this, ids::InstructionsLabel, Caption(ids::InstructionsLabel), 8, 512, Comic(16, true));
    InstructionStep1Label.Create(*this, ids::InstructionStep1Label, Caption(ids::InstructionStep1Label), 16, 538,
                                 Comic(13));
    InstructionStep2Label.Create(*this, ids::InstructionStep2Label, Caption(ids::InstructionStep2Label), 16, 558,
                                 Comic(13));
    InstructionStep3Label.Create(*this, ids::InstructionStep3Label, Caption(ids::InstructionStep3Label), 16, 578,
                                 Comic(13));
    ClosingLine1Label.Create(*this, ids::ClosingLine1Label, Caption(ids::ClosingLine1Label), 112, 660, Comic(13));
    ClosingLine2Label.Create(*this, ids::ClosingLine2Label, Caption(ids::ClosingLine2Label), 184, 675, Comic(13));
    TitleLabel.Create(*this, ids::TitleLabel, Caption(ids::TitleLabel), 72, 8, SansSerif(19));
    PointerLabel.Create(*this, ids::PointerLabel, Caption(ids::PointerLabel), 8, 600, plain, false);

    FrenchDonateImageLeft.Create(*this, ids::FrenchDonateImageLeft, 8, 56, 97, 41);
    FrenchDonateImageRight.Create(*this, ids::FrenchDonateImageRight, 376, 56, 97, 41);
    FrenchDonateImageBottom.Create(*this, ids::FrenchDonateImageBottom, 192, 618, 97, 41);
    EnglishDonateImageLeft.Create(*this, ids::EnglishDonateImageLeft, 8, 56, 97, 41, false);
    EnglishDonateImageRight.Create(*this, ids::EnglishDonateImageRight, 376, 56, 97, 41, false);
    EnglishDonateImageBottom.Create(*this, ids::EnglishDonateImageBottom, 192, 616, 97, 41, false);
    ShowDonationPictures();

    PictureFrame.Create(*this, ids::PictureFrame, 8, 96, 465, 409);
    AddressLabel.Create(PictureFrame, ids::AddressLabel, Caption(ids::AddressLabel), 8, 300, SansSerif(16));
    PictureBackground.Create(PictureFrame, ids::PictureBackground, 8, 16, 449, 273, ui::clWhite);
    PictureBox.Create(PictureBackground, ids::PictureBox, 0, 0, 449, 273);
    AddressEdit.Create(PictureFrame, ids::AddressEdit, "", 112, 297, 256, 26, SansSerif(16));
    SaveButton.Create(PictureFrame, ids::SaveButton, Caption(ids::SaveButton), 240, 334, 217, 33, SansSerif(20, true));
    SaveButton.SetEnabled(false);
    EraseButton.Create(PictureFrame, ids::EraseButton, Caption(ids::EraseButton), 8, 334, 217, 33, SansSerif(20, true));
    GoButton.Create(PictureFrame, ids::GoButton, Caption(ids::GoButton), 376, 296, 81, 28, SansSerif(11, true));
    GoButton.SetEnabled(false);
    LanguageBox.Create(PictureFrame, ids::LanguageBox, {kLanguageItems[0], kLanguageItems[1]}, 140, 376, 185, plain);
    LanguageBox.SetItemIndex(0);
    // Beside the language box, in the room the frame leaves at its right.
    LargestSizeBox.Create(PictureFrame, ids::LargestSizeBox, Caption(ids::LargestSizeBox), 336, 378, 121, 17, plain);

    BusyPanel.Create(*this, ids::BusyPanel, kBusyPanelLeft, kBusyPanelTop, 417, kBusyPanelHeight, ui::clBtnFace(),
                     false);
    BusyStatusLabel.Create(BusyPanel, ids::BusyStatusLabel, Caption(ids::BusyStatusLabel), 40, 28,
                           SansSerif(19, true, true));
    BusySecondLineLabel.Create(BusyPanel, ids::BusySecondLineLabel, Caption(ids::BusySecondLineLabel), 136, 60,
                               SansSerif(19, true, true));
    // Under the two lines, shown once long work has lasted half a second
    // (BusyProgress), the panel then growing to hold them.
    TransferBar.Create(BusyPanel, ids::TransferBar, 24, 98, 270, 16);
    ProgressLineLabel.CreateFixed(BusyPanel, ids::ProgressLineLabel, "", 24, 118, 270, 16, plain);
    ProgressLineLabel.SetVisible(false);
    CancelButton.Create(BusyPanel, ids::CancelButton, Caption(ids::CancelButton), 306, 94, 87, 25, plain, false);
    // Enter presses Go, and Tab walks the row of controls in the order they
    // stand on screen: the address, Go, Erase, Save, the language, the size.
    SetDefaultButton(GoButton);
    HWND previous = AddressEdit.Handle();
    for (HWND next : {GoButton.Handle(), EraseButton.Handle(), SaveButton.Handle(), LanguageBox.Handle(),
                      LargestSizeBox.Handle()}) {
        SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = next;
    }

    // The busy panel lies over the picture area.
    SetWindowPos(BusyPanel.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Hidden buttons that no one presses, kept so that the window holds every
    // control it ever had: the address search and the picture step are steps
    // of the Go (Retrieval.cpp), and the update check runs from the message
    // the window posts itself once shown.
    FindPictureButton.Create(*this, ids::FindPictureButton, Caption(ids::FindPictureButton), 0, 0, 75, 25, plain,
                             false);
    PictureStepButton.Create(*this, ids::PictureStepButton, Caption(ids::PictureStepButton), 0, 0, 75, 25, plain,
                             false);
    UpdateButton.Create(*this, ids::UpdateButton, Caption(ids::UpdateButton), 0, 0, 75, 25, plain, false);
    UpdateButton.SetEnabled(false);
}

void MainWindow::ShowDonationPictures()
{
    // At 96 DPI the pictures made for these boxes are shown as they are; at
    // any other scale the whole pictures are fitted to the scaled boxes, as
    // sharp as their pixels allow.
    const bool designScale = LayoutDpi() == 96;
    const ui::Picture french = ui::LoadBitmapResource(designScale ? "DONATE_FR" : "DONATE_FR_WHOLE");
    const ui::Picture english = ui::LoadBitmapResource(designScale ? "DONATE_EN" : "DONATE_EN_WHOLE");
    for (ui::Image* image : {&FrenchDonateImageLeft, &FrenchDonateImageRight, &FrenchDonateImageBottom})
        image->SetPicture(french);
    for (ui::Image* image : {&EnglishDonateImageLeft, &EnglishDonateImageRight, &EnglishDonateImageBottom})
        image->SetPicture(english);
}

void MainWindow::BindEvents()
{
    onShow = [this] { OnShow(); };
    onLayoutChange = [this] { ShowDonationPictures(); };
    onClose = [this] { OnClose(); };
    onDestroy = [this] { OnDestroy(); };
    onMouseMove = [this] { OnPointerMove(); };
    ui::Control* const donationControls[] = {
        &DonateLinkLabel,        &FrenchDonateImageLeft,   &FrenchDonateImageRight,  &FrenchDonateImageBottom,
        &EnglishDonateImageLeft, &EnglishDonateImageRight, &EnglishDonateImageBottom};
    for (ui::Control* c : donationControls) {
        c->onDblClick = [this] { OnDonateDoubleClick(); };
        c->onMouseMove = [this] { OnPointerMove(); };
    }
    PictureBox.onMouseMove = [this] { OnPointerMove(); };
    LanguageBox.onChange = [this] { OnLanguageChange(); };
    LargestSizeBox.onClick = [this] { OnLargestSizeClick(); };
    AddressEdit.onChange = [this] { OnAddressChange(); };
    // The downloads of a Go or of a drop and the save dialog go through COM
    // objects of the shell: OLE starts before the first of them, not at start.
    GoButton.onClick = [this] {
        ui::Application::Get().StartOle();
        OnGoClick();
    };
    EraseButton.onClick = [this] { OnEraseClick(); };
    SaveButton.onClick = [this] {
        ui::Application::Get().StartOle();
        OnSaveClick();
    };
    UpdateButton.onClick = [this] { CheckForUpdate(); };
    CancelButton.onClick = [this] { OnCancel(); };
    onCancel = [this] { OnCancel(); };
    messageHandlers[WM_DROPFILES] = [this](WPARAM wp, LPARAM) -> LRESULT {
        ui::Application::Get().StartOle();
        OnDropFiles(HDROP(wp));
        return 0;
    };
    messageHandlers[WM_VELORIN_DEFERRED_DROP] = [this](WPARAM, LPARAM) -> LRESULT {
        retrieval_.RunDeferredDrop();
        return 0;
    };
    messageHandlers[WM_VELORIN_UPDATECHECK] = [this](WPARAM, LPARAM) -> LRESULT {
        CheckForUpdate();
        return 0;
    };
}

}  // namespace velorin

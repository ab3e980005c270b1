// Velorin's main window. Its handlers live in the folder of the subsystem
// they belong to: window/, retrieval/, update/, filetools/.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <string>

#include "main/retrieval/Retrieval.h"
#include "main/window/BusyProgress_win.h"
#include "main/window/ControlsOwner.h"
#include "toolkit/Application_win.h"
#include "toolkit/CommandLine_win.h"
#include "toolkit/Controls_win.h"
#include "toolkit/WindowsSystem_win.h"

namespace velorin {

class MainWindow : public ui::Form {
public:
    // `programFile` names the program whose folder the window keeps its files
    // in (the carried libraries, config.ini, the downloads, the update files):
    // normally the running program, another one in tests.
    explicit MainWindow(const std::string& programFile = ui::RunningProgramFile());

    // Creates the window and its controls, then runs OnCreate.
    void Create();

    // ---- window/ : life cycle, carried files, language, donation ----------
    void OnCreate();
    void OnShow();
    void OnClose();
    void OnDestroy();
    void OnLanguageChange();
    // The "largest size" check box: its choice kept in config.ini, and given back at start.
    void OnLargestSizeClick();
    void RestoreLargestSize();
    void OnDonateDoubleClick();
    void OnPointerMove();
    // Esc and the busy panel's Cancel: stop the download in progress, if any.
    void OnCancel();

    // ---- retrieval/ : the Go, dropped files, save, clear ---------------------
    void OnAddressChange();
    void OnGoClick();
    void OnSaveClick();
    void OnEraseClick();
    void OnDropFiles(HDROP drop);

    // ---- update/ ------------------------------------------------------------
    void CheckForUpdate();

    // The folder of the running program file, with its trailing separator.
    const std::string& ProgramFolder() const { return programFolder_; }
    // The full path of the running program file.
    const std::string& ProgramFile() const { return programFile_; }

    // Who holds the controls and the busy panel: a Go or a drop, or the update check.
    ControlsOwner& Controls() { return controls_; }
    // The controls as the user finds them when nothing holds them: Erase,
    // the language box, the largest-size box and the address field enabled
    // (in the window's colour), Go while the field holds text, Save while the
    // last picture may be copied; the busy panel hidden.
    void ShowIdleControls();
    // The row of controls (Erase, Save, Go, the language box, the
    // largest-size box, the address field) while work holds it: disabled in
    // this order; the language box only with `language` (a Go and the
    // update, not a drop), the address field silver with `greyAddress` (a Go
    // and a drop).
    void MakeControlsBusy(bool language, bool greyAddress);
    // The row as some work found it, to be put back as it was.
    struct ControlsState {
        bool erase, save, go, language, largestSize, address;
        COLORREF addressColor;
        std::string addressText;
    };
    ControlsState CurrentControls() const;
    void RestoreControls(const ControlsState& state);
    // The address emptied, Save disabled, the last picture forgotten and the
    // picture box emptied: Erase, and the update before its download.
    void ClearPicture();
    // The busy panel at `left` (design units), shown over an emptied picture box.
    void ShowBusyPanel(int left);
    // The busy panel hidden, with the progress it showed.
    void HideBusyPanel();
    // What shows long work on the busy panel and lets the user stop it.
    BusyProgress& Progress() { return busyProgress_; }
    // The Go and dropped files, and the last picture they leave.
    velorin::Retrieval& PictureRetrieval() { return retrieval_; }

    // What the window's helpers (the retrieval's and the update's sides)
    // reach of its controls; the controls themselves are the window's own.
    // The language the window speaks: true for English.
    bool InEnglish() const;
    // The largest-size box checked.
    bool LargestSizeChosen() const;
    void SetAddress(const std::string& text);
    // Go enabled whatever the address field holds: after a drop, whose
    // picture the field never held.
    void EnableGo();
    // The busy panel's two lines.
    void SetBusyStatus(const std::string& status);
    void SetBusySecondLine(const std::string& second);
    // The picture box: its size and background (what a downloaded picture
    // is fitted to), the picture it shows taken out to be shown again, and
    // a picture fitted to it shown.
    SIZE PictureBoxSize() const;
    std::uint32_t PictureBackgroundRgb() const;
    ui::Raster TakeShownPicture();
    void ShowPicture(const ui::Raster& fitted);

private:
    // The busy panel's bar, line and Cancel are worked by its progress;
    // the Windows-side tests look at the controls through their probe.
    friend class BusyProgress;
    friend struct MainWindowProbe;

    // Controls, in the order the window creates them; main/ControlIds.h
    // tells what each one is for and where its handlers are.
    ui::Label DonationLineLabel, DonateLinkLabel, InstructionsLabel, InstructionStep1Label, InstructionStep2Label,
        InstructionStep3Label, ClosingLine1Label, ClosingLine2Label, TitleLabel, PointerLabel;
    ui::Image FrenchDonateImageLeft, FrenchDonateImageRight, FrenchDonateImageBottom, EnglishDonateImageLeft,
        EnglishDonateImageRight, EnglishDonateImageBottom;
    ui::GroupBox PictureFrame;
    ui::Label AddressLabel;
    ui::Panel PictureBackground;
    ui::Image PictureBox;
    ui::Edit AddressEdit;
    ui::Button SaveButton, EraseButton, GoButton;
    ui::ComboBox LanguageBox;
    ui::CheckBox LargestSizeBox;
    ui::Panel BusyPanel;
    ui::Label BusyStatusLabel, BusySecondLineLabel;
    ui::ProgressBar TransferBar;
    ui::Label ProgressLineLabel;
    ui::Button CancelButton;
    ui::Button FindPictureButton;
    ui::Button PictureStepButton;
    ui::Button UpdateButton;

    // The save dialog proposes the name chosen last time.
    std::string LastSaveName = "image";

    void CreateControls();
    void BindEvents();
    // The donation pictures for the boxes at the window's scale.
    void ShowDonationPictures();

    std::string programFile_;
    std::string programFolder_;
    ui::WindowsSystem system_;
    ControlsOwner controls_;
    BusyProgress busyProgress_{*this};
    // The Go and dropped files (Retrieval.cpp), carried out by this window.
    std::unique_ptr<RetrievalHost> retrievalHost_;
    velorin::Retrieval retrieval_;
};

// The window's side of the retrieval (Retrieval_win.cpp).
std::unique_ptr<RetrievalHost> MakeRetrievalHost(MainWindow& form);

// Where the busy panel stands as the window is made.
constexpr int kBusyPanelLeft = 32;
constexpr int kBusyPanelTop = 192;

// Message posted to the window at the end of OnShow; starts the update check.
constexpr UINT WM_VELORIN_UPDATECHECK = 0x052C;
// Message the window posts itself to handle files dropped during a Go.
constexpr UINT WM_VELORIN_DEFERRED_DROP = WM_APP + 1;

}  // namespace velorin

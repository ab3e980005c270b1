// Velorin's main window. Its handlers live in the folder of the subsystem
// they belong to: window/, retrieval/, update/, filetools/.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <string>
#include <vector>

#include "toolkit/Application_win.h"
#include "toolkit/Controls_win.h"

namespace velorin {

// The full path of the running program file.
std::string RunningProgramFile();

class MainWindow : public ui::Form {
public:
    // `programFile` names the program whose folder the window keeps its files
    // in (the carried libraries, config.ini, the downloads, the update files):
    // normally the running program, another one in tests.
    explicit MainWindow(const std::string& programFile = RunningProgramFile());

    // Creates the window and its controls, then runs OnCreate.
    void Create();

    // ---- window/ : life cycle, carried files, language, donation ----------
    void OnCreate();
    void OnShow();
    void OnClose();
    void OnDestroy();
    void SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType,
                            const std::string& fileName);
    void OnLanguageChange();
    void OnDonateDoubleClick();
    void OnPointerMove();

    // ---- retrieval/ : page, extraction, picture, save, clear, drop ---------
    void OnAddressChange();
    void OnGoClick();
    void FindPictureAddress();
    void RunPictureStep();
    void OnSaveClick();
    void OnEraseClick();
    void OnDropFiles(HDROP drop);

    // ---- update/ ------------------------------------------------------------
    void CheckForUpdate();

    // ---- filetools/ ---------------------------------------------------------
    void DecompressFiles(const std::string& fileList, const std::string& destFolder);
    // One gzip file into exactly `outputPath`, whatever name its header stores.
    void DecompressFileTo(const std::string& archive, const std::string& outputPath);
    void ShowBusyPointer(bool busy);

    // The folder of the running program file, with its trailing separator.
    const std::string& ProgramFolder() const { return programFolder_; }
    // The full path of the running program file.
    const std::string& ProgramFile() const { return programFile_; }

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
    ui::Panel BusyPanel;
    ui::Label BusyStatusLabel, BusySecondLineLabel;
    // Scratch buffers of the address search: plain strings, never shown.
    std::string PageText, FirstSearchWindow, SecondSearchWindow;
    ui::Button FindPictureButton;
    ui::Edit PictureAddressEdit;
    ui::Button PictureStepButton;
    ui::Edit PictureExtensionEdit;
    ui::Button UpdateButton;

    // The save dialog proposes the name chosen last time.
    std::string LastSaveName = "image";

private:
    friend class RetrievalInProgress;

    void CreateControls();
    void BindEvents();

    // A Go or a dropped file is being handled; drops that arrive meanwhile wait.
    bool retrieving_ = false;
    std::vector<HDROP> deferredDrops_;

    std::string programFile_;
    std::string programFolder_;
};

// The one main window of the process, set by the program entry.
MainWindow& TheMainWindow();
void SetTheMainWindow(MainWindow* window);

// Message posted to the window at the end of OnShow; starts the update check.
constexpr UINT WM_VELORIN_UPDATECHECK = 0x052C;

}  // namespace velorin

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

class TForm1 : public ui::Form {
public:
    // `programFile` names the program whose folder the window keeps its files
    // in (the carried libraries, config.ini, the downloads, the update files):
    // normally the running program, another one in tests.
    explicit TForm1(const std::string& programFile = RunningProgramFile());

    // Creates the window and its controls, then runs FormCreate.
    void Create();

    // ---- window/ : life cycle, carried files, language, donation ----------
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormDestroy();
    void SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType,
                            const std::string& fileName);
    void ComboBox1Change();
    void Label3DblClick();
    void FormMouseMove();

    // ---- retrieval/ : page, extraction, picture, save, clear, drop ---------
    void Edit1Change();
    void Button5Click();
    void Button3Click();
    void Button4Click();
    void Button12Click();
    void Button1Click();
    void WMDropFiles(HDROP drop);

    // ---- update/ ------------------------------------------------------------
    void BoutonMiseAJourClick();

    // ---- filetools/ ---------------------------------------------------------
    void DecompresseFichier(const std::string& fileList, const std::string& destFolder);
    void ShowStatus(bool busy);

    // The folder of the running program file, with its trailing separator.
    const std::string& ProgramFolder() const { return programFolder_; }
    // The full path of the running program file.
    const std::string& ProgramFile() const { return programFile_; }

    // Controls, in the order of the form.
    ui::Label Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label1, Label10;
    ui::Image ImageFR1, ImageFR2, ImageFR3, ImageEN1, ImageEN2, ImageEN3;
    ui::GroupBox GroupBox12;
    ui::Label Label11;
    ui::Panel Panel12;
    ui::Image Image1;
    ui::Edit Edit1;
    ui::Button Button12, Button1, Button5;
    ui::ComboBox ComboBox1;
    ui::Panel PanelTelechargement;
    ui::Label Label12, Label13;
    // Scratch buffers of the address search: plain strings, never shown.
    std::string Memo1, Memo2, Memo3;
    ui::Button Button3;
    ui::Edit EditAdrPhoto;
    ui::Button Button4;
    ui::Edit Edit2;
    ui::Button BoutonMiseAJour;

    // The save dialog proposes the name chosen last time.
    std::string SaveDialog1FileName = "image";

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
TForm1& Form1();
void SetForm1(TForm1* form);

// Reads (mode 1) or writes (mode 0) one key of an INI file through the
// system's private-profile functions; a refused write raises "Unable to write to %s".
void IniReadWrite(int mode, const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value, std::string& result);

// Message posted to the window at the end of FormShow; starts the update check.
constexpr UINT WM_VELORIN_UPDATECHECK = 0x052C;

}  // namespace velorin

// Builds the main window: every control with its text, font, place and
// start state, and the binding of the events to TForm1's handlers.
#include <windows.h>

#include "main/ControlIds.h"
#include "main/Form1_win.h"
#include "main/window/Language.h"
#include "toolkit/Picture_win.h"

namespace velorin {

namespace {

ui::Font SansSerif(int height, bool bold = false, bool underline = false)
{
    return ui::Font{"MS Sans Serif", height, bold, underline, ui::kNoColor};
}

// Has no bold flag, so its second argument means underline where SansSerif's means bold: Comic(16,
// true) is underlined, SansSerif(20, true) is bold.
ui::Font Comic(int height, bool underline = false)
{
    return ui::Font{"Comic Sans MS", height, false, underline, ui::kNoColor};
}

}  // namespace

std::string RunningProgramFile()
{
    // Starts all zero, so a call that fails leaves the empty text to return.
    char path[MAX_PATH * 2] = {};
    GetModuleFileNameA(nullptr, path, sizeof(path));
    return path;
}

// The folder keeps its closing backslash, so a file name can be appended as it is:
// "C:\Velorin\a.exe" gives "C:\Velorin\". A path without a backslash gives an empty folder, since
// npos + 1 wraps round to 0.
TForm1::TForm1(const std::string& programFile)
    : programFile_(programFile), programFolder_(programFile.substr(0, programFile.find_last_of('\\') + 1))
{
}

// The order matters: the window must exist before its handle is registered and controls are
// created on it, and the controls are filled before BindEvents, so their start texts and the first
// language selection run none of the handlers bound there. FormCreate comes last and finds
// everything built and bound.
void TForm1::Create()
{
    ui::FormStyle style;
    style.className = ids::kMainWindowClass;
    style.caption = "Velorin";
    style.clientWidth = 481;
    style.clientHeight = 692;
    // Places and sizes below are written for 96 DPI, the base from which Donation.cpp scales its
    // pointer areas; a donation picture moved here needs its area moved there.
    style.designDpi = 96;
    style.fixedDialog = true;
    style.centred = true;
    style.icon = LoadIconA(ui::Application::Get().Instance(), "MAINICON");
    CreateForm(style);
    ui::Application::Get().SetMainWindow(Handle());
    CreateControls();
    BindEvents();
    ui::Application::Get().Guard([this] { FormCreate(); });
}

// Places count from the parent given first, so a parent is created before its children. Image1 at
// 0, 0 in Panel12 at 8, 16 in GroupBox12 at 8, 96 stands at 16, 112 in the window.
void TForm1::CreateControls()
{
    const ui::Font plain = SansSerif(11);

    Label2.Create(*this, ids::Label2, "Ce logiciel est gratuit, mais un don est toujours apprécié!", 36, 34,
                  SansSerif(16));
    Label3.Create(*this, ids::Label3, "CLIQUEZ ICI POUR FAIRE UN DON", 108, 66,
                  ui::Font{"Arial", 16, true, true, ui::clBlue});
    Label4.Create(*this, ids::Label4, "Instructions:", 8, 512, Comic(16, true));
    Label5.Create(*this, ids::Label5, "1: Insérez le lien dans la section \"Adresse\" et appuyez sur GO.", 16, 538,
                  Comic(13));
    Label6.Create(*this, ids::Label6, "2: Appuyez sur le bouton de sauvegarde.", 16, 558, Comic(13));
    Label7.Create(*this, ids::Label7, "3: Soyez content(e) d'avoir téléchargé votre image!", 16, 578, Comic(13));
    Label8.Create(*this, ids::Label8, "Si ce programme est retrouvé, rapportez-le", 112, 660, Comic(13));
    Label9.Create(*this, ids::Label9, "aux objets perdus!", 184, 675, Comic(13));
    Label1.Create(*this, ids::Label1, "Logiciel de téléchargement d'image Flickr", 72, 8, SansSerif(19));
    Label10.Create(*this, ids::Label10, "Pointeur souris", 8, 600, plain, false);

    // The French pictures start visible and the English ones hidden over the same spots; this has
    // to agree with the index 0 selected in ComboBox1 further down.
    ImageFR1.Create(*this, ids::ImageFR1, 8, 56, 97, 41);
    ImageFR2.Create(*this, ids::ImageFR2, 376, 56, 97, 41);
    ImageFR3.Create(*this, ids::ImageFR3, 192, 618, 97, 41);
    ImageEN1.Create(*this, ids::ImageEN1, 8, 56, 97, 41, false);
    ImageEN2.Create(*this, ids::ImageEN2, 376, 56, 97, 41, false);
    ImageEN3.Create(*this, ids::ImageEN3, 192, 616, 97, 41, false);
    {
        // Carried as made for these boxes at 96 DPI, so shown as they are.
        const ui::Picture french = ui::LoadBitmapResource("DONATE_FR");
        const ui::Picture english = ui::LoadBitmapResource("DONATE_EN");
        for (ui::Image* image : {&ImageFR1, &ImageFR2, &ImageFR3}) image->SetPicture(french);
        for (ui::Image* image : {&ImageEN1, &ImageEN2, &ImageEN3}) image->SetPicture(english);
    }

    GroupBox12.Create(*this, ids::GroupBox12, 8, 96, 465, 409);
    Label11.Create(GroupBox12, ids::Label11, "Adresse web:", 8, 300, SansSerif(16));
    Panel12.Create(GroupBox12, ids::Panel12, 8, 16, 449, 273, ui::clWhite);
    Image1.Create(Panel12, ids::Image1, 0, 0, 449, 273);
    Edit1.Create(GroupBox12, ids::Edit1, "", 112, 297, 256, 26, SansSerif(16));
    Button12.Create(GroupBox12, ids::Button12, "Sauvegarde!", 240, 334, 217, 33, SansSerif(20, true));
    Button12.SetEnabled(false);
    Button1.Create(GroupBox12, ids::Button1, "Efface!", 8, 334, 217, 33, SansSerif(20, true));
    Button5.Create(GroupBox12, ids::Button5, "<--Go!", 376, 296, 81, 28, SansSerif(11, true));
    Button5.SetEnabled(false);
    ComboBox1.Create(GroupBox12, ids::ComboBox1, {kLanguageItems[0], kLanguageItems[1]}, 140, 376, 185, plain);
    ComboBox1.SetItemIndex(0);

    // A child of the form, not of GroupBox12, so counted from the window: it covers 32 to 449
    // across and 192 to 297 down, inside Panel12's 16 to 465 and 112 to 385.
    PanelTelechargement.Create(*this, ids::PanelTelechargement, 32, 192, 417, 105, ui::clBtnFace(), false);
    Label12.Create(PanelTelechargement, ids::Label12, "Téléchargement de l'image en cours", 40, 28,
                   SansSerif(19, true, true));
    Label13.Create(PanelTelechargement, ids::Label13, "Veuillez patienter!", 136, 60, SansSerif(19, true, true));
    // The busy panel lies over the picture area.
    SetWindowPos(PanelTelechargement.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Hidden helpers whose handlers other handlers call directly.
    Button3.Create(*this, ids::Button3, "Cherche photo", 0, 0, 75, 25, plain, false);
    EditAdrPhoto.Create(*this, ids::EditAdrPhoto, "", 0, 0, 121, 21, plain, false);
    // Zero does not forbid text: it raises the edit control's limit to the largest it supports.
    SendMessageA(EditAdrPhoto.Handle(), EM_SETLIMITTEXT, 0, 0);
    Button4.Create(*this, ids::Button4, "Button4", 0, 0, 75, 25, plain, false);
    Edit2.Create(*this, ids::Edit2, "Edit2", 0, 0, 121, 21, plain, false);
    BoutonMiseAJour.Create(*this, ids::BoutonMiseAJour, "maj", 0, 0, 75, 25, plain, false);
    // Hidden and disabled, it gets no click from the user; the WM_VELORIN_UPDATECHECK handler
    // calls BoutonMiseAJourClick directly, whatever the button's state.
    BoutonMiseAJour.SetEnabled(false);
}

// The handlers capture this, so the form must stay at its address as long as its window or
// controls can raise events.
void TForm1::BindEvents()
{
    onShow = [this] { FormShow(); };
    onClose = [this] { FormClose(); };
    onDestroy = [this] { FormDestroy(); };
    onMouseMove = [this] { FormMouseMove(); };
    for (ui::Control* c : {static_cast<ui::Control*>(&Label3), static_cast<ui::Control*>(&ImageFR1),
                           static_cast<ui::Control*>(&ImageFR2), static_cast<ui::Control*>(&ImageFR3),
                           static_cast<ui::Control*>(&ImageEN1), static_cast<ui::Control*>(&ImageEN2),
                           static_cast<ui::Control*>(&ImageEN3)}) {
        c->onDblClick = [this] { Label3DblClick(); };
        c->onMouseMove = [this] { FormMouseMove(); };
    }
    Image1.onMouseMove = [this] { FormMouseMove(); };
    ComboBox1.onChange = [this] { ComboBox1Change(); };
    Edit1.onChange = [this] { Edit1Change(); };
    // The downloads of a Go or of a drop and the save dialog go through COM
    // objects of the shell: OLE starts before the first of them, not at start.
    Button5.onClick = [this] {
        ui::Application::Get().StartOle();
        Button5Click();
    };
    Button3.onClick = [this] { Button3Click(); };
    Button4.onClick = [this] {
        // Code that calls Button4Click directly passes this lambda by, so the event that led there
        // must have started OLE itself.
        ui::Application::Get().StartOle();
        Button4Click();
    };
    Button1.onClick = [this] { Button1Click(); };
    Button12.onClick = [this] {
        ui::Application::Get().StartOle();
        Button12Click();
    };
    BoutonMiseAJour.onClick = [this] { BoutonMiseAJourClick(); };
    messageHandlers[WM_DROPFILES] = [this](WPARAM wp, LPARAM) -> LRESULT {
        ui::Application::Get().StartOle();
        WMDropFiles(HDROP(wp));
        return 0;
    };
    messageHandlers[WM_VELORIN_UPDATECHECK] = [this](WPARAM, LPARAM) -> LRESULT {
        BoutonMiseAJourClick();
        return 0;
    };
}

namespace {
// Not owned, and null until SetForm1 is called; Form1 dereferences it unchecked, so SetForm1 must
// come first.
TForm1* g_form1 = nullptr;
}

TForm1& Form1()
{
    return *g_form1;
}
void SetForm1(TForm1* form)
{
    g_form1 = form;
}

}  // namespace velorin

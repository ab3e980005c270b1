// Control identifiers of Velorin's main window. The end-to-end driver finds
// controls by these numbers, so they never change meaning.
#pragma once

namespace velorin::ids {

constexpr char kMainWindowClass[] = "TForm1";

enum : int {
    Label1 = 1001,
    Label2,
    Label3,
    Label4,
    Label5,
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Label12,
    Label13,
    ImageFR1 = 1101,
    ImageFR2,
    ImageFR3,
    ImageEN1,
    ImageEN2,
    ImageEN3,
    GroupBox12 = 1201,
    Panel12,
    Image1,
    Edit1,
    Button12,
    Button1,
    Button5,
    ComboBox1,
    PanelTelechargement = 1301,
    Button3 = 1401,
    EditAdrPhoto,
    Button4,
    Edit2,
    BoutonMiseAJour,
};

}  // namespace velorin::ids

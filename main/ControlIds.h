// Control identifiers of Velorin's main window, and the table of its
// controls. The end-to-end driver finds controls by these numbers, so they
// never change meaning.
#pragma once
#include <stdexcept>

namespace velorin::ids {

// Other programs, the updater among them, may look for the window by this
// class name: it stays whatever the C++ class is called.
constexpr char kMainWindowClass[] = "TForm1";

enum : int {
    // The number the dialog keys give Cancel (IDCANCEL): Esc and this button are one command.
    CancelButton = 2,
    TitleLabel = 1001,
    DonationLineLabel,
    DonateLinkLabel,
    InstructionsLabel,
    InstructionStep1Label,
    InstructionStep2Label,
    InstructionStep3Label,
    ClosingLine1Label,
    ClosingLine2Label,
    PointerLabel,
    AddressLabel,
    BusyStatusLabel,
    BusySecondLineLabel,
    FrenchDonateImageLeft = 1101,
    FrenchDonateImageRight,
    FrenchDonateImageBottom,
    EnglishDonateImageLeft,
    EnglishDonateImageRight,
    EnglishDonateImageBottom,
    PictureFrame = 1201,
    PictureBackground,
    PictureBox,
    AddressEdit,
    SaveButton,
    EraseButton,
    GoButton,
    LanguageBox,
    LargestSizeBox,
    BusyPanel = 1301,
    TransferBar,
    ProgressLineLabel,
    // 1402 and 1404 named the hidden fields of the last picture's address and
    // extension, which the retrieval now holds itself.
    FindPictureButton = 1401,
    PictureStepButton = 1403,
    UpdateButton = 1405,
};

// A member of the window that has no window of its own.
constexpr int kNoWindow = 0;
// No caption, no handler.
constexpr char kNone[] = "—";

// One control of the main window.
struct ControlEntry {
    int id;                   // kNoWindow for a plain member
    const char* name;         // the member of MainWindow (of Retrieval, or a step's value, for the page's buffers)
    const char* french;       // its caption at start and in French; the window is built with it
    const char* english;      // its caption in English; the language switch sets one or the other
    const char* job;          // what it is for
    const char* handlers;     // the MainWindow handlers bound to it, separated by blanks
    const char* handlerFile;  // where those handlers are defined
    const char* formName;     // its name in the window's original form; kNone for a control added since
};

// Every control of the main window, in the order the window creates them.
// A control that the language leaves alone has the same caption twice.
constexpr ControlEntry kControls[] = {
    {DonationLineLabel, "DonationLineLabel", "Ce logiciel est gratuit, mais un don est toujours apprécié!",
     "This software is free, but donations are always appreciated!", "asks for a donation", kNone, kNone, "Label2"},
    {DonateLinkLabel, "DonateLinkLabel", "CLIQUEZ ICI POUR FAIRE UN DON", "  CLICK HERE TO DONATE NOW!  ",
     "donation link: a double click opens the donation page, the pointer is a hand over it",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "Label3"},
    {InstructionsLabel, "InstructionsLabel", "Instructions:", "Instructions:", "heading of the instructions", kNone,
     kNone, "Label4"},
    {InstructionStep1Label, "InstructionStep1Label",
     "1: Insérez le lien dans la section \"Adresse\" et appuyez sur GO.",
     "1: Insert web address in corect section then press GO.", "first instruction", kNone, kNone, "Label5"},
    {InstructionStep2Label, "InstructionStep2Label", "2: Appuyez sur le bouton de sauvegarde.",
     "2: Click on \"Save\" to save your picture.", "second instruction", kNone, kNone, "Label6"},
    {InstructionStep3Label, "InstructionStep3Label", "3: Soyez content(e) d'avoir téléchargé votre image!",
     "3: Be happy!", "third instruction", kNone, kNone, "Label7"},
    {ClosingLine1Label, "ClosingLine1Label", "Si ce programme est retrouvé, rapportez-le",
     "               If you like this software,", "closing line, first half", kNone, kNone, "Label8"},
    {ClosingLine2Label, "ClosingLine2Label", "aux objets perdus!", "      please donate!", "closing line, second half",
     kNone, kNone, "Label9"},
    {TitleLabel, "TitleLabel", "Logiciel de téléchargement d'image Flickr", "Software to download picture from Flickr",
     "title line", kNone, kNone, "Label1"},
    {PointerLabel, "PointerLabel", "Pointeur souris", "Pointeur souris", "never shown", kNone, kNone, "Label10"},
    {FrenchDonateImageLeft, "FrenchDonateImageLeft", kNone, kNone,
     "French donation picture left of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageFR1"},
    {FrenchDonateImageRight, "FrenchDonateImageRight", kNone, kNone,
     "French donation picture right of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageFR2"},
    {FrenchDonateImageBottom, "FrenchDonateImageBottom", kNone, kNone,
     "French donation picture under the instructions; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageFR3"},
    {EnglishDonateImageLeft, "EnglishDonateImageLeft", kNone, kNone,
     "English donation picture left of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageEN1"},
    {EnglishDonateImageRight, "EnglishDonateImageRight", kNone, kNone,
     "English donation picture right of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageEN2"},
    {EnglishDonateImageBottom, "EnglishDonateImageBottom", kNone, kNone,
     "English donation picture under the instructions, two pixels higher than the French one; a double click "
     "opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageEN3"},
    {PictureFrame, "PictureFrame", kNone, kNone, "frame around the picture area and the address row", kNone, kNone,
     "GroupBox12"},
    {AddressLabel, "AddressLabel", "Adresse web:", "Web Address:", "caption of the address field", kNone, kNone,
     "Label11"},
    {PictureBackground, "PictureBackground", kNone, kNone, "white background of the picture area", kNone, kNone,
     "Panel12"},
    {PictureBox, "PictureBox", kNone, kNone, "shows the downloaded picture, fitted to the box", "OnPointerMove",
     "main/window/Donation_win.cpp", "Image1"},
    {AddressEdit, "AddressEdit", kNone, kNone, "address of the photo page; while it holds text, Go is enabled",
     "OnAddressChange", "main/retrieval/Retrieval_win.cpp", "Edit1"},
    {SaveButton, "SaveButton", "Sauvegarde!", "Save!", "copies the downloaded picture file to a name the user chooses",
     "OnSaveClick", "main/retrieval/SaveClear_win.cpp", "Button12"},
    {EraseButton, "EraseButton", "Efface!", "Erase!", "clears the address, the picture's address and the picture",
     "OnEraseClick", "main/retrieval/SaveClear_win.cpp", "Button1"},
    {GoButton, "GoButton", "<--Go!", "<--Go!",
     "fetches the photo page, finds the picture's address in it, fetches and shows the picture", "OnGoClick",
     "main/retrieval/Retrieval_win.cpp", "Button5"},
    {LanguageBox, "LanguageBox", kNone, kNone,
     "interface language, items \"Langue: Français\" and \"Language: English\"; the choice is kept in config.ini",
     "OnLanguageChange", "main/window/Language_win.cpp", "ComboBox1"},
    {LargestSizeBox, "LargestSizeBox", "Plus grande taille", "Largest size",
     "when ticked, a Go or a drop fetches the largest size of the photo that the page lists, the markers' picture "
     "when that one cannot be had; the choice is kept in config.ini",
     "OnLargestSizeClick", "main/window/LargestSizeOption_win.cpp", kNone},
    {BusyPanel, "BusyPanel", kNone, kNone, "shown over the picture area during downloads and the update", kNone, kNone,
     "PanelTelechargement"},
    {BusyStatusLabel, "BusyStatusLabel", "Téléchargement de l'image en cours", "Download of picture in progress",
     "first line of the busy panel; the update's status line", kNone, kNone, "Label12"},
    {BusySecondLineLabel, "BusySecondLineLabel", "Veuillez patienter!", "Please wait!", "second line of the busy panel",
     kNone, kNone, "Label13"},
    {TransferBar, "TransferBar", kNone, kNone,
     "progress bar of the busy panel: how much of a download or of the update's decompression is done, moving on "
     "its own when the whole is not known; shown once the work has lasted half a second",
     kNone, kNone, kNone},
    {ProgressLineLabel, "ProgressLineLabel", kNone, kNone,
     "under the bar: the bytes received and the whole, in the interface language", kNone, kNone, kNone},
    {CancelButton, "CancelButton", "Annuler", "Cancel",
     "beside the bar: stops the download in progress, as Esc does; disabled during the update's decompression",
     "OnCancel", "main/window/BusyProgress_win.cpp", kNone},
    {kNoWindow, "pageText", kNone, kNone,
     "text of the downloaded or dropped page, carried by the Go's steps (main/retrieval/Retrieval.cpp)", kNone, kNone,
     "Memo1"},
    {FindPictureButton, "FindPictureButton", "Cherche photo", "Cherche photo",
     "hidden, never pressed: the search for the picture's address is a step of the Go and of a drop "
     "(main/retrieval/Retrieval.cpp)",
     kNone, kNone, "Button3"},
    {kNoWindow, "firstWindow_", kNone, kNone,
     "first search window of the address search, kept from one lookup to the next (main/retrieval/Retrieval.h)", kNone,
     kNone, "Memo2"},
    {kNoWindow, "secondWindow_", kNone, kNone,
     "second search window of the address search, kept from one lookup to the next (main/retrieval/Retrieval.h)", kNone,
     kNone, "Memo3"},
    {kNoWindow, "LastPicture::address", kNone, kNone,
     "the last picture's address, which Erase forgets and the next page without marker fetches again "
     "(main/retrieval/Retrieval.h)",
     kNone, kNone, "EditAdrPhoto"},
    {PictureStepButton, "PictureStepButton", "Button4", "Button4",
     "hidden, never pressed: the picture's download and display is a step of the Go and of a drop "
     "(main/retrieval/Retrieval.cpp)",
     kNone, kNone, "Button4"},
    {kNoWindow, "LastPicture::extension", kNone, kNone,
     "extension of the last picture's file, which Save copies; \"Edit2\" until the first picture "
     "(main/retrieval/Retrieval.h)",
     kNone, kNone, "Edit2"},
    {UpdateButton, "UpdateButton", "maj", "maj",
     "hidden and disabled; its handler, the update check, runs from the message the window posts itself once shown",
     "CheckForUpdate", "main/update/UpdateCheck_win.cpp", "BoutonMiseAJour"},
    {kNoWindow, "LastSaveName", kNone, kNone, "the file name the save dialog proposes: the one chosen last", kNone,
     kNone, "SaveDialog1"},
};

// The entry of a control of the table.
constexpr const ControlEntry& Entry(int id)
{
    for (const ControlEntry& entry : kControls)
        if (entry.id == id) return entry;
    throw std::logic_error("no control of that identifier in the table");
}

// A control's caption in the language given: the one place captions are written.
constexpr const char* Caption(int id, bool english)
{
    return english ? Entry(id).english : Entry(id).french;
}

}  // namespace velorin::ids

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
    // 1402 and 1404 stay unused: an identifier never names another control.
    FindPictureButton = 1401,
    PictureStepButton = 1403,
    UpdateButton = 1405,
};

// A member of the window that has no window of its own.
constexpr int kNoWindow = 0;
// Placeholders of the table, one for each thing a row may lack: a caption,
// a handler (with the file of handlers), a name in the window's original form
// (a control added since).
constexpr char kNoCaption[] = "—";
constexpr char kNoHandler[] = "—";
constexpr char kNoFormName[] = "—";

// One control of the main window.
struct ControlEntry {
    int id;                   // kNoWindow for a plain member
    const char* name;         // the member of MainWindow (of Retrieval, or a step's value, for the page's buffers)
    const char* french;       // its caption at start and in French; the window is built with it
    const char* english;      // its caption in English; the language switch sets one or the other
    const char* job;          // what it is for
    const char* handlers;     // the MainWindow handlers bound to it, separated by blanks
    const char* handlerFile;  // where those handlers are defined
    const char* formName;     // its name in the window's original form; kNoFormName for a control added since
};

// Every control of the main window, in the order the window creates them.
// A control that the language leaves alone has the same caption twice.
constexpr ControlEntry kControls[] = {
    {DonationLineLabel, "DonationLineLabel", "Ce logiciel est gratuit, mais un don est toujours apprécié!",
     "This software is free, but donations are always appreciated!", "asks for a donation", kNoHandler, kNoHandler,
     "Label2"},
    {DonateLinkLabel, "DonateLinkLabel", "CLIQUEZ ICI POUR FAIRE UN DON", "  CLICK HERE TO DONATE NOW!  ",
     "donation link: a double click opens the donation page, the pointer is a hand over it",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "Label3"},
    {InstructionsLabel, "InstructionsLabel", "Instructions:", "Instructions:", "heading of the instructions",
     kNoHandler, kNoHandler, "Label4"},
    {InstructionStep1Label, "InstructionStep1Label",
     "1: Insérez le lien dans la section \"Adresse\" et appuyez sur GO.",
     "1: Insert web address in corect section then press GO.", "first instruction", kNoHandler, kNoHandler, "Label5"},
    {InstructionStep2Label, "InstructionStep2Label", "2: Appuyez sur le bouton de sauvegarde.",
     "2: Click on \"Save\" to save your picture.", "second instruction", kNoHandler, kNoHandler, "Label6"},
    {InstructionStep3Label, "InstructionStep3Label", "3: Soyez content(e) d'avoir téléchargé votre image!",
     "3: Be happy!", "third instruction", kNoHandler, kNoHandler, "Label7"},
    {ClosingLine1Label, "ClosingLine1Label", "Si ce programme est retrouvé, rapportez-le",
     "               If you like this software,", "closing line, first half", kNoHandler, kNoHandler, "Label8"},
    {ClosingLine2Label, "ClosingLine2Label", "aux objets perdus!", "      please donate!", "closing line, second half",
     kNoHandler, kNoHandler, "Label9"},
    {TitleLabel, "TitleLabel", "Logiciel de téléchargement d'image Flickr", "Software to download picture from Flickr",
     "title line", kNoHandler, kNoHandler, "Label1"},
    {PointerLabel, "PointerLabel", "Pointeur souris", "Pointeur souris", "never shown", kNoHandler, kNoHandler,
     "Label10"},
    {FrenchDonateImageLeft, "FrenchDonateImageLeft", kNoCaption, kNoCaption,
     "French donation picture left of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageFR1"},
    {FrenchDonateImageRight, "FrenchDonateImageRight", kNoCaption, kNoCaption,
     "French donation picture right of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageFR2"},
    {FrenchDonateImageBottom, "FrenchDonateImageBottom", kNoCaption, kNoCaption,
     "French donation picture under the instructions; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageFR3"},
    {EnglishDonateImageLeft, "EnglishDonateImageLeft", kNoCaption, kNoCaption,
     "English donation picture left of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageEN1"},
    {EnglishDonateImageRight, "EnglishDonateImageRight", kNoCaption, kNoCaption,
     "English donation picture right of the link; a double click opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageEN2"},
    {EnglishDonateImageBottom, "EnglishDonateImageBottom", kNoCaption, kNoCaption,
     "English donation picture under the instructions, two pixels higher than the French one; a double click "
     "opens the donation page",
     "OnDonateDoubleClick OnPointerMove", "main/window/Donation_win.cpp", "ImageEN3"},
    {PictureFrame, "PictureFrame", kNoCaption, kNoCaption, "frame around the picture area and the address row",
     kNoHandler, kNoHandler, "GroupBox12"},
    {AddressLabel, "AddressLabel", "Adresse web:", "Web Address:", "caption of the address field", kNoHandler,
     kNoHandler, "Label11"},
    {PictureBackground, "PictureBackground", kNoCaption, kNoCaption, "white background of the picture area", kNoHandler,
     kNoHandler, "Panel12"},
    {PictureBox, "PictureBox", kNoCaption, kNoCaption, "shows the downloaded picture, fitted to the box",
     "OnPointerMove", "main/window/Donation_win.cpp", "Image1"},
    {AddressEdit, "AddressEdit", kNoCaption, kNoCaption,
     "address of the photo page; while it holds text, Go is enabled", "OnAddressChange",
     "main/retrieval/Retrieval_win.cpp", "Edit1"},
    {SaveButton, "SaveButton", "Sauvegarde!", "Save!", "copies the downloaded picture file to a name the user chooses",
     "OnSaveClick", "main/retrieval/SaveClear_win.cpp", "Button12"},
    {EraseButton, "EraseButton", "Efface!", "Erase!", "clears the address, the picture's address and the picture",
     "OnEraseClick", "main/retrieval/SaveClear_win.cpp", "Button1"},
    {GoButton, "GoButton", "<--Go!", "<--Go!",
     "fetches the photo page, finds the picture's address in it, fetches and shows the picture", "OnGoClick",
     "main/retrieval/Retrieval_win.cpp", "Button5"},
    {LanguageBox, "LanguageBox", kNoCaption, kNoCaption,
     "interface language, items \"Langue: Français\" and \"Language: English\"; the choice is kept in config.ini",
     "OnLanguageChange", "main/window/Language_win.cpp", "ComboBox1"},
    {LargestSizeBox, "LargestSizeBox", "Plus grande taille", "Largest size",
     "when ticked, a Go or a drop fetches the largest size of the photo that the page lists, the markers' picture "
     "when that one cannot be had; the choice is kept in config.ini",
     "OnLargestSizeClick", "main/window/LargestSizeOption_win.cpp", kNoFormName},
    {BusyPanel, "BusyPanel", kNoCaption, kNoCaption, "shown over the picture area during downloads and the update",
     kNoHandler, kNoHandler, "PanelTelechargement"},
    {BusyStatusLabel, "BusyStatusLabel", "Téléchargement de l'image en cours", "Download of picture in progress",
     "first line of the busy panel; the update's status line", kNoHandler, kNoHandler, "Label12"},
    {BusySecondLineLabel, "BusySecondLineLabel", "Veuillez patienter!", "Please wait!", "second line of the busy panel",
     kNoHandler, kNoHandler, "Label13"},
    {TransferBar, "TransferBar", kNoCaption, kNoCaption,
     "progress bar of the busy panel: how much of a download or of the update's decompression is done, moving on "
     "its own when the whole is not known; shown once the work has lasted half a second",
     kNoHandler, kNoHandler, kNoFormName},
    {ProgressLineLabel, "ProgressLineLabel", kNoCaption, kNoCaption,
     "under the bar: the bytes received and the whole, in the interface language", kNoHandler, kNoHandler, kNoFormName},
    {CancelButton, "CancelButton", "Annuler", "Cancel",
     "beside the bar: stops the download in progress, as Esc does; disabled during the update's decompression",
     "OnCancel", "main/window/BusyProgress_win.cpp", kNoFormName},
    {kNoWindow, "pageText", kNoCaption, kNoCaption,
     "text of the downloaded or dropped page, carried by the Go's steps (main/retrieval/Retrieval.cpp)", kNoHandler,
     kNoHandler, "Memo1"},
    {FindPictureButton, "FindPictureButton", "Cherche photo", "Cherche photo",
     "hidden, never pressed: the search for the picture's address is a step of the Go and of a drop "
     "(main/retrieval/Retrieval.cpp)",
     kNoHandler, kNoHandler, "Button3"},
    {kNoWindow, "firstWindow_", kNoCaption, kNoCaption,
     "first search window of the address search, kept from one lookup to the next (main/retrieval/Retrieval.h)",
     kNoHandler, kNoHandler, "Memo2"},
    {kNoWindow, "secondWindow_", kNoCaption, kNoCaption,
     "second search window of the address search, kept from one lookup to the next (main/retrieval/Retrieval.h)",
     kNoHandler, kNoHandler, "Memo3"},
    {kNoWindow, "LastPicture::address", kNoCaption, kNoCaption,
     "the last picture's address, which Erase forgets and the next page without marker fetches again "
     "(main/retrieval/Retrieval.h)",
     kNoHandler, kNoHandler, "EditAdrPhoto"},
    {PictureStepButton, "PictureStepButton", "Button4", "Button4",
     "hidden, never pressed: the picture's download and display is a step of the Go and of a drop "
     "(main/retrieval/Retrieval.cpp)",
     kNoHandler, kNoHandler, "Button4"},
    {kNoWindow, "LastPicture::extension", kNoCaption, kNoCaption,
     "extension of the last picture's file, which Save copies; \"Edit2\" until the first picture "
     "(main/retrieval/Retrieval.h)",
     kNoHandler, kNoHandler, "Edit2"},
    {UpdateButton, "UpdateButton", "maj", "maj",
     "hidden and disabled; its handler, the update check, runs from the message the window posts itself once shown",
     "CheckForUpdate", "main/update/UpdateCheck_win.cpp", "BoutonMiseAJour"},
    {kNoWindow, "LastSaveName", kNoCaption, kNoCaption, "the file name the save dialog proposes: the one chosen last",
     kNoHandler, kNoHandler, "SaveDialog1"},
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

#include "main/window/Language.h"

#include "main/ControlIds.h"

namespace velorin {

const char* const kLanguageItems[2] = {"Langue: Français", "Language: English"};

const std::array<LanguageCaption, 14>& LanguageCaptions()
{
    static const std::array<LanguageCaption, 14> captions{{
        {ids::Label1, "Logiciel de téléchargement d'image Flickr", "Software to download picture from Flickr"},
        {ids::Label2, "Ce logiciel est gratuit, mais un don est toujours apprécié!",
         "This software is free, but donations are always appreciated!"},
        {ids::Label3, "CLIQUEZ ICI POUR FAIRE UN DON", "  CLICK HERE TO DONATE NOW!  "},
        {ids::Label12, "Téléchargement de l'image en cours", "Download of picture in progress"},
        {ids::Label13, "Veuillez patienter!", "Please wait!"},
        {ids::Label11, "Adresse web:", "Web Address:"},
        {ids::Button1, "Efface!", "Erase!"},
        {ids::Button12, "Sauvegarde!", "Save!"},
        {ids::Label4, "Instructions:", "Instructions:"},
        {ids::Label5, "1: Insérez le lien dans la section \"Adresse\" et appuyez sur GO.",
         "1: Insert web address in corect section then press GO."},
        {ids::Label6, "2: Appuyez sur le bouton de sauvegarde.", "2: Click on \"Save\" to save your picture."},
        {ids::Label7, "3: Soyez content(e) d'avoir téléchargé votre image!", "3: Be happy!"},
        {ids::Label8, "Si ce programme est retrouvé, rapportez-le", "               If you like this software,"},
        {ids::Label9, "aux objets perdus!", "      please donate!"},
    }};
    return captions;
}

const char* StoredLanguage(int itemIndex) { return IsEnglish(itemIndex) ? "EN" : "FR"; }

int ItemIndexForStored(const std::string& value) { return value == "EN" ? 1 : 0; }

}  // namespace velorin

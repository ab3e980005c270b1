#include "main/window/Language.h"

#include "main/ControlIds.h"

namespace velorin {

const char* const kLanguageItems[2] = {"Langue: Français", "Language: English"};

const std::array<LanguageCaption, 14>& LanguageCaptions()
{
    static const std::array<LanguageCaption, 14> captions{{
        {ids::TitleLabel, "Logiciel de téléchargement d'image Flickr", "Software to download picture from Flickr"},
        {ids::DonationLineLabel, "Ce logiciel est gratuit, mais un don est toujours apprécié!",
         "This software is free, but donations are always appreciated!"},
        {ids::DonateLinkLabel, "CLIQUEZ ICI POUR FAIRE UN DON", "  CLICK HERE TO DONATE NOW!  "},
        {ids::BusyStatusLabel, "Téléchargement de l'image en cours", "Download of picture in progress"},
        {ids::BusySecondLineLabel, "Veuillez patienter!", "Please wait!"},
        {ids::AddressLabel, "Adresse web:", "Web Address:"},
        {ids::EraseButton, "Efface!", "Erase!"},
        {ids::SaveButton, "Sauvegarde!", "Save!"},
        {ids::InstructionsLabel, "Instructions:", "Instructions:"},
        {ids::InstructionStep1Label, "1: Insérez le lien dans la section \"Adresse\" et appuyez sur GO.",
         "1: Insert web address in corect section then press GO."},
        {ids::InstructionStep2Label, "2: Appuyez sur le bouton de sauvegarde.",
         "2: Click on \"Save\" to save your picture."},
        {ids::InstructionStep3Label, "3: Soyez content(e) d'avoir téléchargé votre image!", "3: Be happy!"},
        {ids::ClosingLine1Label, "Si ce programme est retrouvé, rapportez-le",
         "               If you like this software,"},
        {ids::ClosingLine2Label, "aux objets perdus!", "      please donate!"},
    }};
    return captions;
}

const char* StoredLanguage(int itemIndex)
{
    return IsEnglish(itemIndex) ? "EN" : "FR";
}

int ItemIndexForStored(const std::string& value)
{
    return value == "EN" ? 1 : 0;
}

}  // namespace velorin

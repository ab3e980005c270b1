// Every text that the update check, the download and the hand-over show,
// word for word. The messages break lines with LF CR, in this order.
#pragma once
#include <array>
#include <string>

#include "main/ControlIds.h"

namespace velorin {

// A text in its French and English forms; the language in force when it is
// shown picks one.
struct BilingualText {
    const char* french;
    const char* english;
    std::string In(bool english) const { return english ? this->english : french; }
};

// The manifest cannot be had: French only, whatever the language.
inline constexpr char kManifestMissing[] = "Fichier de version non trouvé sur le web";
inline constexpr char kManifestMissingCaption[] = "Erreur";

inline constexpr BilingualText kQuestionHead{
    "Une mise à jour de Velorin est disponible!\n\r\n\rChangements apportés dans cette nouvelle version:\n\r\n\r",
    "A new version of Velorin is available!\n\r\n\rChange in this new version:\n\r\n\r"};
// The five blanks that open the tail follow the last change line.
inline constexpr BilingualText kQuestionTail{"     \n\r\n\rVoulez-vous télécharger cette version maintenant?",
                                             "     \n\r\n\rDo you want to download this version now?"};
inline constexpr BilingualText kQuestionCaption{"Mise à jour disponible!", "Update available!"};
// The caption names the running version and the one that Yes installs.
inline std::string QuestionCaption(bool english, const std::string& running, const std::string& offered)
{
    return kQuestionCaption.In(english) + " " + running + " -> " + offered;
}

// The busy panel's status line, one per stage.
inline constexpr BilingualText kStatusDownloading{"-Téléchargement de la dernière version...",
                                                  "-Downloading latest version..."};
inline constexpr BilingualText kStatusSaving{"-Sauvegarde du fichier téléchargé...", "-Saving downloaded file..."};
inline constexpr BilingualText kStatusUnzipping{"-Décompression du fichier téléchargé...", "-Unzipping file..."};
inline constexpr BilingualText kStatusRestarting{"-Redémarrage du programme...", "-Restarting program..."};

// The panel's two lines at rest: their French captions in both languages.
inline constexpr const char* kRestingStatusLine = ids::Caption(ids::BusyStatusLabel, false);
inline constexpr const char* kRestingSecondLine = ids::Caption(ids::BusySecondLineLabel, false);

// The download's messages all carry this caption, in both languages, and no icon.
inline constexpr char kErrorCaption[] = "ERREUR";
inline constexpr BilingualText kDownloadError{"Erreur de téléchargement... Veuillez ré-essayer!",
                                              "Download error... Please try again!"};
inline constexpr BilingualText kUpdaterNotSaved{"Impossible de sauvegarder Upgrade.exe", "Can not save Upgrade.exe"};

// The updater has gone when the hand-over needs it: French only, error icon.
inline constexpr char kUpdaterMissing[] = "L'application Upgrade.exe n'a pas été trouvé!";
inline constexpr char kUpdaterMissingCaption[] = "Error";

// Head, the five change lines one per line (empty ones keep their place), tail.
inline std::string UpdateQuestion(bool english, const std::array<std::string, 5>& changeLines)
{
    std::string text = kQuestionHead.In(english);
    for (size_t i = 0; i < changeLines.size(); ++i) {
        if (i > 0) text += "\n\r";
        text += changeLines[i];
    }
    return text + kQuestionTail.In(english);
}

inline std::string ArchiveSizeMessage(bool english, const std::string& measured, const std::string& expected)
{
    if (english)
        return "Download error... \n\r\n\rSize of donloaded file: " + measured + "\n\r" +
               "Size that this file is supposed to be: " + expected + "\n\r\n\r" + "Please try again!";
    return "Erreur de téléchargement... \n\r\n\rTaille du fichier téléchargé: " + measured + "\n\r" +
           "Taille du fichier affiché sur internet: " + expected + "\n\r\n\r" + "Veuillez ré-essayer!";
}

// The measured size follows the colon with no blank.
inline std::string NewFileSizeMessage(bool english, const std::string& fileName, const std::string& measured,
                                      const std::string& expected)
{
    if (english)
        return "Err0r !\n\r\n\rThe file " + fileName + " have a size of:" + measured + "\n\r" +
               "But its not the correct size!!" + "\n\r\n\r" + "The correct size for this file is: " + expected +
               "\n\r\n\r" + "Please try again!";
    return "Erreur !\n\r\n\rLe fichier décompressé " + fileName + " possède la taille:" + measured + "\n\r" +
           "Ce n'as pas la bonne taille!" + "\n\r\n\r" + "Taille du fichier affiché sur internet: " + expected +
           "\n\r\n\r" + "Veuillez ré-essayer!";
}

}  // namespace velorin

// The interface language: captions and pictures of the chosen language, and
// the choice kept in config.ini through the system's private-profile calls.
#include <windows.h>

#include "main/ControlIds.h"
#include "main/MainWindow_win.h"
#include "main/OwnFiles.h"
#include "main/window/Language.h"
#include "toolkit/IniFile_win.h"

namespace velorin {

void MainWindow::OnLanguageChange()
{
    const int index = LanguageBox.ItemIndex();
    const bool english = IsEnglish(index);
    for (int id : CaptionedControls()) Find(id)->SetText(ids::Caption(id, english));
    for (ui::Image* image : {&FrenchDonateImageLeft, &FrenchDonateImageRight, &FrenchDonateImageBottom})
        image->SetVisible(!english);
    for (ui::Image* image : {&EnglishDonateImageLeft, &EnglishDonateImageRight, &EnglishDonateImageBottom})
        image->SetVisible(english);
    ui::WriteIniValue(programFolder_ + kConfigFileName, kConfigSection, kConfigKey, StoredLanguage(index));
}

}  // namespace velorin

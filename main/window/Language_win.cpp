// The interface language: captions and pictures of the chosen language, and
// the choice kept in config.ini through the system's private-profile calls.
#include <windows.h>

#include <vector>

#include "main/ControlIds.h"
#include "main/Form1_win.h"
#include "main/window/Language.h"
#include "toolkit/Error.h"
#include "toolkit/Format.h"

namespace velorin {

void IniReadWrite(int mode, const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value, std::string& result)
{
    if (mode == 0) {
        if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()))
            throw ui::Error(ui::FormatText("Unable to write to %s", {path}));
    } else if (mode == 1) {
        std::vector<char> buffer(2048);
        GetPrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), buffer.data(), DWORD(buffer.size()),
                                 path.c_str());
        result = buffer.data();
    }
    // Flush the system's cached profile writes to the file.
    if (mode == 0) WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

void TForm1::ComboBox1Change()
{
    const int index = ComboBox1.ItemIndex();
    const bool english = IsEnglish(index);
    for (const LanguageCaption& caption : LanguageCaptions())
        Find(caption.controlId)->SetText(english ? caption.english : caption.french);
    for (ui::Image* image : {&ImageFR1, &ImageFR2, &ImageFR3}) image->SetVisible(!english);
    for (ui::Image* image : {&ImageEN1, &ImageEN2, &ImageEN3}) image->SetVisible(english);
    std::string unused;
    IniReadWrite(0, programFolder_ + kConfigFileName, kConfigSection, kConfigKey, StoredLanguage(index), unused);
}

}  // namespace velorin

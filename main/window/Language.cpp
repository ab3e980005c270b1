/*
 * Picks the controls whose captions follow the language, and turns the language box's index into
 * its stored code and back.
 */
#include "main/window/Language.h"

#include <string_view>

#include "main/ControlIds.h"

namespace velorin {

const char* const kLanguageItems[2] = {"Langue: Français", "Language: English"};

std::vector<int> CaptionedControls()
{
    std::vector<int> captioned;
    // The string_view compares characters; two bare char pointers would compare addresses.
    for (const ids::ControlEntry& control : ids::kControls)
        if (control.id != ids::kNoWindow && std::string_view(control.french) != ids::kNoCaption)
            captioned.push_back(control.id);
    return captioned;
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

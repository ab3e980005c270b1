// The interface language: which captions each language shows (the control
// table, main/ControlIds.h, gives every control's two) and how the choice is
// stored in config.ini.
#pragma once
#include <string>
#include <vector>

namespace velorin {

// The language box's selected index is the one language state: 0 is French,
// anything else (English, or nothing selected) is English.
inline bool IsEnglish(int itemIndex)
{
    return itemIndex != 0;
}

// The controls the language switch sets: every control of the table with a
// caption, in the table's order. Those whose two captions are the same
// ("<--Go!") are set too, which changes nothing on screen.
std::vector<int> CaptionedControls();

extern const char* const kLanguageItems[2];
constexpr char kConfigSection[] = "Parametre";
constexpr char kConfigKey[] = "Langue";

// "FR" or "EN", as written to config.ini.
const char* StoredLanguage(int itemIndex);
// Only the exact text "EN" selects English when the stored choice is read back.
int ItemIndexForStored(const std::string& value);

}  // namespace velorin

// The interface language: which captions each language shows and how the
// choice is stored in config.ini.
#pragma once
#include <array>
#include <string>

namespace velorin {

// The language box's selected index is the one language state: 0 is French,
// anything else (English, or nothing selected) is English.
inline bool IsEnglish(int itemIndex)
{
    return itemIndex != 0;
}
inline const char* Pick(int itemIndex, const char* french, const char* english)
{
    return IsEnglish(itemIndex) ? english : french;
}

struct LanguageCaption {
    int controlId;
    const char* french;
    const char* english;
};

// The 14 captions the language switch sets, in the order it sets them.
const std::array<LanguageCaption, 14>& LanguageCaptions();

extern const char* const kLanguageItems[2];
constexpr char kConfigFileName[] = "config.ini";
constexpr char kConfigSection[] = "Parametre";
constexpr char kConfigKey[] = "Langue";

// "FR" or "EN", as written to config.ini.
const char* StoredLanguage(int itemIndex);
// Only the exact text "EN" selects English when the stored choice is read back.
int ItemIndexForStored(const std::string& value);

}  // namespace velorin

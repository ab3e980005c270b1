// The options other than the language that config.ini keeps, in its
// [Parametre] section beside the language (Language.h). Portable.
#pragma once
#include <string>

namespace velorin {

// Whether a Go fetches the largest size of the photo that the page lists.
constexpr char kLargestSizeKey[] = "PlusGrandeTaille";

inline const char* StoredLargestSize(bool chosen)
{
    return chosen ? "1" : "0";
}

// Only "1" chooses it: a config.ini without the key, as earlier versions
// write it, leaves the option off.
inline bool LargestSizeFromStored(const std::string& value)
{
    return value == "1";
}

}  // namespace velorin

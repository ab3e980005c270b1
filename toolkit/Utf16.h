// Facts about texts in UTF-16, the system's form of names, that the
// programs need without converting them. Portable.
#pragma once
#include <cstddef>
#include <string_view>

namespace ui {

// The length of a UTF-8 text as the system counts it, in UTF-16 units (a
// character beyond the first plane counts two). A file name may hold 255.
std::size_t Utf16Length(std::string_view utf8);

// True when the text holds a surrogate without its other half. The file
// system takes such a name, but no UTF-8 text can carry it: converted, it
// would name another file.
bool HasUnpairedSurrogate(std::u16string_view utf16);

}  // namespace ui

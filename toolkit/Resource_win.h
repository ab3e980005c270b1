// The bytes of a resource the program carries (pictures, libraries, the
// updater), read in place from the program's image.
#pragma once
#include <string_view>

namespace ui {

// The resource `name` of type `type` (a name, or a number through
// MAKEINTRESOURCE). The bytes stay valid for the life of the process; they
// are never copied. Raises ui::Error "Resource %s not found" when the program
// carries no such resource.
std::string_view ResourceBytes(const char* name, const char* type);

}  // namespace ui

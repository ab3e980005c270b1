// The bytes of a resource the program carries (pictures, libraries, the
// updater), read in place from the program's image, and the version that a
// program file's resources tell.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The resource `name` of type `type` (a name, or a number through
// MAKEINTRESOURCE). The bytes stay valid for the life of the process; they
// are never copied. Raises ui::Error "Resource %s not found" when the program
// carries no such resource.
std::string_view ResourceBytes(const char* name, const char* type);

// The file version of a program file (its version resource's fixed part):
// the most and the least significant 32 bits, each two 16-bit numbers;
// nothing when the file has none or cannot be read.
struct FileVersion {
    std::uint32_t high = 0, low = 0;
};
std::optional<FileVersion> FileVersionOf(const std::string& path);

}  // namespace ui

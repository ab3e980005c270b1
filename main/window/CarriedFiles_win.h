// Files carried in the program's resources, and the version text of a file.
#pragma once
#include <string>

namespace velorin {

// The version text of a program file's fixed file version ("1.0.0.0"), or
// the empty text when the file does not exist or has no version information.
std::string GetFileVersionString(const std::string& fileName);

}  // namespace velorin

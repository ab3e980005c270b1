// Files carried in the program's resources, and the version text of a file.
#pragma once
#include <string>

namespace velorin {

// Writes a resource of the running program as a file, whole or not at all:
// a half-written library or updater is never left in the program folder.
// Raises ui::Error with the messages of ui::ReplaceFileContents, or
// "Resource <name> not found".
void SaveResourceAsFile(const std::string& resourceName, const std::string& resourceType, const std::string& fileName);

// The version text of a program file's fixed file version ("1.0.0.0"), or
// the empty text when the file does not exist or has no version information.
std::string GetFileVersionString(const std::string& fileName);

}  // namespace velorin

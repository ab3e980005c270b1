// Naming of the temporary picture file from the picture's address.
#pragma once
#include <string>

namespace velorin {

// The address up to its first "?" (the query part is dropped).
std::string CutAtQuery(const std::string& address);
// The last three characters of the address (all of a shorter one): the
// extension of the temporary picture file, whatever they hold.
std::string ExtensionFromAddress(const std::string& address);
// "imagetemp." followed by the extension.
std::string TempPictureName(const std::string& extension);
// An extension holding a slash, a backslash or a colon would point the file
// outside the program folder (or at a stream or device), so nothing is written.
bool ExtensionNamesPlainFile(const std::string& extension);

}  // namespace velorin

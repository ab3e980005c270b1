// Path helpers on UTF-8 path texts (every separator is ASCII, so byte
// searches find them).
#pragma once
#include <string>

namespace velorin {

// The folder part of a path, up to and including its last separator
// (backslash, slash or drive colon); empty when there is none.
std::string FolderOf(const std::string& path);
// What follows the folder part.
std::string FileNameOf(const std::string& path);

// A name that stays a plain file inside the folder it is appended to: not
// empty, no backslash, slash or colon, not made of dots and blanks only
// (".", "..", and what Windows trims down to them), and not a device name
// (CON, NUL, COM1, LPT1..., with any extension), which names the device in
// every folder. The rule for every file name that comes from outside.
bool IsPlainFileName(const std::string& name);

}  // namespace velorin

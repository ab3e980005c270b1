// Path helpers on Windows-1252 path texts.
#pragma once
#include <string>

namespace velorin {

// The folder part of a path, up to and including its last separator
// (backslash, slash or drive colon); empty when there is none.
std::string FolderOf(const std::string& path);
// What follows the folder part.
std::string FileNameOf(const std::string& path);

}  // namespace velorin

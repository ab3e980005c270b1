// The name rule for dropped files: GIF pictures are refused by name, by
// the last four characters of the path.
#pragma once
#include <string>

namespace velorin {

// The last four characters of the path, or the whole path when shorter.
inline std::string DropNameTail(const std::string& path)
{
    return path.size() <= 4 ? path : path.substr(path.size() - 4);
}

}  // namespace velorin

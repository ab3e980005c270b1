// The name rule for dropped files: GIF pictures are refused by name, by
// the last four characters of the path.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

// The last four characters of the path as the window counts them, in
// UTF-16, or the whole path when shorter.
inline std::wstring DropNameTail(std::wstring_view path)
{
    return std::wstring(path.size() <= 4 ? path : path.substr(path.size() - 4));
}

}  // namespace velorin

// The name rule for dropped files: GIF pictures are refused by name, by
// the last four characters of the path.
#pragma once
#include <string>
#include <string_view>

namespace velorin {

// The last four characters of the path (of any character type: the window
// counts them in UTF-16), or the whole path when shorter.
template <class Char>
std::basic_string<Char> DropNameTail(std::basic_string_view<Char> path)
{
    return std::basic_string<Char>(path.size() <= 4 ? path : path.substr(path.size() - 4));
}
inline std::string DropNameTail(const std::string& path)
{
    return DropNameTail<char>(path);
}
inline std::wstring DropNameTail(const std::wstring& path)
{
    return DropNameTail<wchar_t>(path);
}

}  // namespace velorin

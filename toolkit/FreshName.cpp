#include "toolkit/FreshName.h"

#include "toolkit/Utf16.h"

namespace ui {

namespace {

// Long enough for tens of thousands of names at once, short enough to fit
// beside a name of a single character in a form of its own.
constexpr std::size_t kLongestFreshName = 8;

char Base36Digit(std::uint32_t value)
{
    return "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36];
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The file system compares names without regard to case.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

std::string Candidate(std::size_t length, std::uint32_t number)
{
    // A single character is a digit alone; longer names begin with "~",
    // which no reserved device name does.
    if (length == 1) return std::string(1, Base36Digit(number));
    std::string name(length, '0');
    name[0] = '~';
    for (std::size_t at = length - 1; at > 0; --at) {
        name[at] = Base36Digit(number);
        number /= 36;
    }
    return name;
}

}  // namespace

std::string FreshFileName(std::string_view targetName, std::uint32_t number)
{
    std::size_t length = Utf16Length(targetName);
    if (length > kLongestFreshName) length = kLongestFreshName;
    if (length == 0) length = 1;
    std::string name = Candidate(length, number);
    // The next number differs in its last digit, so it cannot be the target too.
    if (SameName(name, targetName)) name = Candidate(length, number + 1);
    return name;
}

}  // namespace ui

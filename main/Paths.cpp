/*
 * Splits paths and screens bare file names; both split functions cut after the same last
 * separator, so folder plus name gives back the path.
 */
#include "main/Paths.h"

#include <string_view>

#include "main/AsciiText.h"

namespace velorin {

std::string FolderOf(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string FileNameOf(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

namespace {

bool IsDeviceName(const std::string& name)
{
    std::string_view base(name);
    // Only what precedes the first dot counts, less trailing blanks, so "nul .tar.gz" is reduced
    // to "nul" and matches.
    base = base.substr(0, base.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    static constexpr std::string_view kDevices[] = {
        "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6",
        "COM7", "COM8", "COM9", "LPT1", "LPT2",   "LPT3",    "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    for (std::string_view device : kDevices)
        if (EqualIgnoringAsciiCase(base, device)) return true;
    return false;
}

}  // namespace

bool IsPlainFileName(const std::string& name)
{
    if (name.find_first_of("\\/:") != std::string::npos) return false;
    // An empty name also ends here.
    if (name.find_first_not_of(". ") == std::string::npos) return false;
    return !IsDeviceName(name);
}

}  // namespace velorin

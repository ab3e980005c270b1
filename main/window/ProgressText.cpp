#include "main/window/ProgressText.h"

namespace velorin {

std::string SizeForPeople(std::uint64_t bytes, bool english)
{
    if (bytes < 1024) {
        const std::string count = std::to_string(bytes);
        if (english) return count + (bytes == 1 ? " byte" : " bytes");
        return count + (bytes < 2 ? " octet" : " octets");
    }
    static const char* const kEnglishUnits[] = {"KB", "MB", "GB", "TB"};
    static const char* const kFrenchUnits[] = {"Ko", "Mo", "Go", "To"};
    // In tenths of the unit, rounded; a value that rounds up to 1024 of a
    // unit is shown in the next one ("1.0 MB", not "1024.0 KB").
    int unit = 0;
    std::uint64_t scale = 1024;
    std::uint64_t tenths = (bytes * 10 + scale / 2) / scale;
    while (tenths >= 10240 && unit < 3) {
        ++unit;
        scale *= 1024;
        tenths = (bytes * 10 + scale / 2) / scale;
    }
    return std::to_string(tenths / 10) + (english ? "." : ",") + std::to_string(tenths % 10) + " " +
           (english ? kEnglishUnits[unit] : kFrenchUnits[unit]);
}

std::string ProgressLine(std::uint64_t done, std::optional<std::uint64_t> total, bool english)
{
    const std::string received = SizeForPeople(done, english);
    if (!total) return received + (english ? " received" : (done < 2 ? " reçu" : " reçus"));
    return received + (english ? " of " : " sur ") + SizeForPeople(*total, english);
}

}  // namespace velorin

/*
 * Derives the hand-over's file names and command lines from the program's path by string work
 * alone, touching no file. The window handle is narrowed to 32 bits and written in decimal for the
 * updater; parsing and sign extension reverse this on the other side.
 */
#include "handover/HandOverContract.h"

#include "main/Paths.h"
#include "toolkit/Arguments.h"

namespace handover {

std::string ProgramBaseOf(const std::string& programFile)
{
    const size_t nameStart = programFile.find_last_of("\\/:") + 1;  // 0 when there is no folder
    const size_t dot = programFile.find_last_of('.');
    // A dot in a folder name is no extension: in "C:\V.1\Velorin" the dot at 4 lies before the
    // name at 7, so the path stays whole.
    if (dot == std::string::npos || dot < nameStart) return programFile;
    // Dots that begin the name are part of it, as ".exe" or "..exe" are names.
    if (programFile.find_first_not_of('.', nameStart) > dot) return programFile;
    return programFile.substr(0, dot);
}

std::string NewProgramFileOf(const std::string& programFile)
{
    return ProgramBaseOf(programFile) + ".new";
}

std::string WaitMarkerOf(const std::string& programFile)
{
    return ProgramBaseOf(programFile) + ".wait";
}

std::string SetAsideFileOf(const std::string& programFile)
{
    // Appended to the full name, extension included: "Velorin.exe" gives "Velorin.exe.old".
    return programFile + ".old";
}

WindowValue WindowValueOf(std::uintptr_t handle)
{
    return WindowValue(std::uint32_t(handle));
}

std::intptr_t HandleOf(WindowValue window)
{
    // Widening the signed value copies its top bit upwards, so -2 becomes 0xFFFFFFFFFFFFFFFE in a
    // 64-bit process.
    return std::intptr_t(window);
}

std::optional<WindowValue> ParseWindowArgument(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;
    // Blank text, a lone sign or a lone "$" has no digits and is refused.
    if (i >= text.size()) return std::nullopt;

    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + std::uint64_t(digit);
        // Checked after each digit, so the 64-bit value cannot wrap however long the text is.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (hex) {
        const std::uint32_t bits = std::uint32_t(value);
        // Unsigned subtraction wraps by definition: "-$1" gives 0xFFFFFFFF, which is -1.
        return WindowValue(negative ? 0u - bits : bits);
    }
    if (negative) {
        // The negative side reaches one further, to -2147483648; negating in 64 bits keeps that
        // case from overflowing.
        if (value > 0x80000000ull) return std::nullopt;
        return WindowValue(-std::int64_t(value));
    }
    if (value > 0x7FFFFFFFull) return std::nullopt;
    return WindowValue(value);
}

std::string UpdaterFileOf(const std::string& programFile)
{
    return velorin::FolderOf(programFile) + kUpdaterFileName;
}

std::string UpdaterCommandLine(WindowValue window, const std::string& programFile,
                               const std::vector<std::string>& arguments)
{
    std::string line = "\"";
    line += UpdaterFileOf(programFile);
    line += "\" " + std::to_string(window) + " \"" + programFile + "\"";
    return line + ui::JoinExtraArgs(arguments, 0);
}

std::string RestartCommandLine(const std::string& programFile, const std::string& extraArguments)
{
    // No blank is added here, so non-empty extra arguments must begin with their own.
    return "\"" + programFile + "\"" + extraArguments;
}

}  // namespace handover

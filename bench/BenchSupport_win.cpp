/*
 * Finds the /proc folder of a running program by its command line, then resets and reads that
 * process's memory peak through files in it. The search happens once, in the constructor, so the
 * program must already be running by then; Reset and PeakMiB reuse the folder it kept.
 */
#include "bench/BenchSupport_win.h"

#include <cctype>
#include <cstdlib>

#include "toolkit/Handles_win.h"

namespace bench {

namespace {

const char kProcFolder[] = "Z:\\proc\\";

// The whole of a /proc file: they announce no size, so read until the end.
std::string ReadProcFile(const std::string& path)
{
    const ui::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    // A process may end between being listed and being read; its empty text then matches no
    // program path.
    if (!file) return {};
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file.Get(), buffer, sizeof(buffer), &got, nullptr) && got > 0) text.append(buffer, got);
    return text;
}

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, which a plain char above 127 can have.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

LinuxPeakMemory::LinuxPeakMemory(const std::string& programPath)
{
    const std::string wanted = Lower(programPath);
    WIN32_FIND_DATAA entry{};
    const ui::FindHandle search(FindFirstFileA((std::string(kProcFolder) + "*").c_str(), &entry));
    if (!search) return;
    do {
        // Process folders are named by their number; this skips entries such as "self" and
        // "meminfo".
        if (!std::isdigit(static_cast<unsigned char>(entry.cFileName[0]))) continue;
        const std::string folder = std::string(kProcFolder) + entry.cFileName + "\\";
        std::string commandLine = ReadProcFile(folder + "cmdline");
        // Wine shows a program's Windows command line as the Linux one.
        for (char& c : commandLine)
            if (c == '\0') c = ' ';
        // The first match in listing order wins.
        if (Lower(commandLine).find(wanted) != std::string::npos) {
            procFolder_ = folder;
            return;
        }
    } while (FindNextFileA(search.Get(), &entry));
}

void LinuxPeakMemory::Reset() const
{
    if (!Available()) return;
    const ui::FileHandle file(
        CreateFileA((procFolder_ + "clear_refs").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    DWORD written = 0;
    if (file) WriteFile(file.Get(), "5", 1, &written, nullptr);
}

double LinuxPeakMemory::PeakMiB() const
{
    if (!Available()) return -1;
    const std::string status = ReadProcFile(procFolder_ + "status");
    const size_t line = status.find("VmHWM:");
    if (line == std::string::npos) return -1;
    // Skips the 6 characters of "VmHWM:"; strtod passes the blanks and stops at the unit, so
    // "20480 kB" gives 20.0.
    return std::strtod(status.c_str() + line + 6, nullptr) / 1024.0;
}

}  // namespace bench

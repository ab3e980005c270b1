// Holds a file open without sharing, as a virus scanner or a process that
// is still ending may: file_holder PATH [MILLISECONDS]. Without a time it
// holds the file until it is ended. The path may be named in any script.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    const DWORD holdFor = argc > 2 ? DWORD(std::wcstoul(argv[2], nullptr, 10)) : INFINITE;
    HANDLE file = INVALID_HANDLE_VALUE;
    // The file may be busy for a moment when we start.
    for (int i = 0; i < 500 && file == INVALID_HANDLE_VALUE; ++i) {
        file = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) Sleep(10);
    }
    if (file == INVALID_HANDLE_VALUE) return 1;
    Sleep(holdFor);
    CloseHandle(file);
    return 0;
}

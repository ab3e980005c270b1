// Benchmark (prints figures, asserts nothing): how long Velorin takes from a
// press of "<--Go!" to the picture shown, against a plain transfer of the
// same page and picture over loopback, and Velorin's peak memory meanwhile.
//
// Usage (under wine64 + Xvfb): win_go.exe PICTURE.jpg [PICTURE.jpg ...]
// bench/go.sh makes the pictures and runs it.
#include <windows.h>

#include <psapi.h>
#include <urlmon.h>

#include <cstdio>
#include <string>

#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "toolkit/Handles_win.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
}

std::string Page(const std::string& pictureUrl)
{
    return "<!DOCTYPE html>\n<html><head>\n<meta property=\"og:image\" content=\"" + pictureUrl +
           "\" />\n</head><body>photo</body></html>\n";
}

// Best of `runs` plain transfers of the page and the picture.
double PlainTransfer(const HttpServer& server, const TempFolder& folder, int runs)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const LARGE_INTEGER start = Now();
        URLDownloadToFileA(nullptr, server.Url("/page").c_str(), (folder / "plain.htm").c_str(), 0, nullptr);
        URLDownloadToFileA(nullptr, server.Url("/photo.jpg").c_str(), (folder / "plain.jpg").c_str(), 0, nullptr);
        best = std::min(best, Seconds(start, Now()));
    }
    return best;
}

// One Go in a running Velorin, from the click to the idle window with the picture shown.
double TimeGo(RunningVelorin& app, const HttpServer& server, const TempFolder& folder, size_t pictureSize)
{
    DeleteFileA((folder / "imagetemp.jpg").c_str());
    SetText(app[ids::Edit1], server.Url("/page"));
    Sync(app.window);
    const LARGE_INTEGER start = Now();
    Click(app[ids::Button5]);
    const bool done = WaitUntil(
        [&] {
            WIN32_FILE_ATTRIBUTE_DATA data;
            if (!GetFileAttributesExA((folder / "imagetemp.jpg").c_str(), GetFileExInfoStandard, &data)) return false;
            return data.nFileSizeLow == pictureSize && Text(app[ids::Edit1]).empty() &&
                   !Visible(app[ids::PanelTelechargement]) && Enabled(app[ids::Edit1]);
        },
        300000);
    const double seconds = Seconds(start, Now());
    return done ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: win_go PICTURE.jpg...\n");
        return 2;
    }
    std::printf("%-28s %10s %12s %12s %8s %14s\n", "picture", "bytes", "go (s)", "plain (s)", "ratio",
                "peak mem (MiB)");
    for (int i = 1; i < argc; ++i) {
        const std::string picture = ReadWholeFile(argv[i]);
        HttpServer server;
        server.Serve("/photo.jpg", picture, "image/jpeg");
        server.Serve("/page", Page(server.Url("/photo.jpg")), "text/html");
        TempFolder folder;
        const double plain = PlainTransfer(server, folder, 3);

        RunningVelorin app = StartVelorin(folder);
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const double go = TimeGo(app, server, folder, picture.size());
            if (go < 0) {
                std::printf("%-28s the Go did not finish\n", argv[i]);
                break;
            }
            best = std::min(best, go);
        }
        PROCESS_MEMORY_COUNTERS counters{};
        const ui::KernelHandle process(
            OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, app.process.Id()));
        GetProcessMemoryInfo(process.Get(), &counters, sizeof(counters));
        std::string name = argv[i];
        name = name.substr(name.find_last_of("\\/") + 1);
        std::printf("%-28s %10zu %12.3f %12.3f %8.2f %14.1f\n", name.c_str(), picture.size(), best, plain, best / plain,
                    double(counters.PeakWorkingSetSize) / (1024.0 * 1024.0));
        Close(app.window);
        app.process.WaitExit(10000);
    }
    return 0;
}

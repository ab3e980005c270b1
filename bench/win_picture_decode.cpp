// Benchmark (prints figures, asserts nothing): a 24-megapixel JPEG shown in
// the 449 x 273 picture box, by the whole-picture path (GDI+ decodes it
// whole, then FitSize, Resample and flatten) and by the row-by-row path
// (WIC rows scaled as they arrive). Median time of 5 runs and the growth of
// the peak working set, each path in a process of its own so that one
// path's peak does not hide the other's.
//
//   win_picture_decode [FILE.jpg]   (default: a 6000 x 4000 JPEG made here with WIC's encoder)
//   win_picture_decode --path whole|rows FILE.jpg   (one path; the default run starts these)
#include <windows.h>
// after windows.h, which they need
#include <psapi.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchSupport_win.h"
#include "main/retrieval/LoadPicture_win.h"
#include "tests/support/WideText_win.h"
#include "tests/win/filetools_support.h"
#include "tests/win/picture_encoder.h"
#include "toolkit/Application_win.h"
#include "toolkit/CommandLine_win.h"
#include "toolkit/Picture_win.h"

namespace {

constexpr int kRuns = 5;
constexpr int kBoxWidth = 449, kBoxHeight = 273;

size_t PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakWorkingSetSize;
}

size_t WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.WorkingSetSize;
}

ui::Raster WholePicturePath(const std::string& bytes)
{
    const ui::Raster whole = ui::DecodeWithSystem(bytes.data(), bytes.size());
    const ui::Size fit = ui::FitSize(whole.width, whole.height, kBoxWidth, kBoxHeight);
    ui::Raster shown = ui::Resample(whole, fit.width, fit.height);
    ui::FlattenOnto(shown, 0xFFFFFF);
    return shown;
}

ui::Raster RowsPath(const std::string& bytes)
{
    return velorin::DecodeForDisplay("photo.jpg", bytes.data(), bytes.size(), kBoxWidth, kBoxHeight, 0xFFFFFF);
}

// Runs one path kRuns times and prints: path, median ms, peak growth MiB.
int RunPath(const std::string& path, const std::string& file)
{
    const std::string bytes = testsupport::ReadWholeFile(file);
    if (bytes.empty()) return 1;
    ui::Application::Get();  // GDI+ for the whole-picture path, as in the program
    const bool whole = path == "whole";
    const size_t base = std::max(PeakWorkingSet(), WorkingSet());
    std::vector<double> times;
    ui::Raster shown;
    for (int run = 0; run < kRuns; ++run) {
        const double start = bench::NowMs();
        shown = whole ? WholePicturePath(bytes) : RowsPath(bytes);
        times.push_back(bench::NowMs() - start);
    }
    const double growth = double(PeakWorkingSet() - base) / (1024.0 * 1024.0);
    std::printf("%-40s %12.1f %16.1f %10d x %d\n",
                whole ? "whole picture (GDI+, Resample)" : "rows (WIC, scaled as they arrive)", bench::Median(times),
                growth, shown.width, shown.height);
    return 0;
}

// A 6000 x 4000 picture with the texture of a photo: smooth light and
// fine noise, which JPEG keeps several megabytes of.
std::string MakePhoto(const std::string& file)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ui::Raster photo(6000, 4000);
    std::mt19937 random(7);
    for (int y = 0; y < photo.height; ++y)
        for (int x = 0; x < photo.width; ++x) {
            const int noise = int(random() % 24);
            const uint32_t r = uint32_t(std::min(255, x * 200 / photo.width + noise));
            const uint32_t g = uint32_t(std::min(255, y * 200 / photo.height + noise));
            const uint32_t b = uint32_t(std::min(255, ((x / 40 + y / 40) % 2) * 120 + noise));
            photo.At(x, y) = 0xFF000000u | r << 16 | g << 8 | b;
        }
    const std::string jpeg = pictest::EncodeWithSystem(photo, GUID_ContainerFormatJpeg);
    CoUninitialize();
    testsupport::WriteWholeFile(file, jpeg);
    return jpeg;
}

bool RunChild(const std::string& path, const std::string& file)
{
    // Wide all the way: the picture's path may hold names the ANSI code page cannot spell.
    std::wstring command =
        testsupport::Wide("\"" + ui::RunningProgramFile() + "\" --path " + path + " \"" + file + "\"");
    STARTUPINFOW start{};
    start.cb = sizeof(start);
    PROCESS_INFORMATION process{};
    // The handles are inherited so that the child's figures reach this program's output.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

}  // namespace

int main()
{
    // UTF-8 from the wide command line: a path may hold names the ANSI code page cannot spell.
    const std::vector<std::string> arguments = ui::ProgramArguments();
    if (arguments.size() == 3 && arguments[0] == "--path") return RunPath(arguments[1], arguments[2]);
    fttest::ScratchFolder work("picture-bench");
    std::string file = arguments.empty() ? work / "photo.jpg" : arguments[0];
    if (arguments.empty()) {
        const std::string jpeg = MakePhoto(file);
        std::printf("made a 6000 x 4000 JPEG of %.1f MiB\n", double(jpeg.size()) / (1024.0 * 1024.0));
    }
    std::printf("%s to the %d x %d box, median of %d runs\n", file.c_str(), kBoxWidth, kBoxHeight, kRuns);
    std::printf("%-40s %12s %16s %15s\n", "path", "median (ms)", "peak growth (MiB)", "shown");
    std::fflush(stdout);
    bool ok = RunChild("whole", file);
    ok = RunChild("rows", file) && ok;
    return ok ? 0 : 1;
}

// Benchmark (prints figures, asserts nothing): how long Velorin takes from a
// press of "<--Go!" to the picture painted in its picture box, beside the
// floor of that work (bench/floors/win_plain_go: the same page and picture
// over the same loopback server, with system calls alone), and how much each
// adds to its peak memory meanwhile.
//
// The end of a Go is the picture box's own report that it has painted the
// picture: both programs post it to a window of this benchmark (Velorin only
// because this benchmark sets VELORIN_PAINT_NOTIFY, see
// toolkit/PaintNotice_win.h), so no polling delays the reading. The peak
// memory is the Linux process's VmHWM under Wine, brought down to the
// resident size right before the click.
//
// Usage (under wine64 + Xvfb):
//   win_go.exe [--runs N] [--velorin FILE] [--also NAME=FILE]... PICTURE.jpg...   (bench/go.sh)
// --velorin times another Velorin test build (one that asks the loopback
// update server), such as a build of an earlier commit, in place of this
// tree's; each --also adds one to the same run, its Goes alternated with the
// others', so that a before and an after meet the same load of the machine.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport_win.h"
#include "driver/HttpServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"
#include "tests/support/WideText_win.h"
#include "toolkit/CommandLine_win.h"
#include "toolkit/PaintNotice_win.h"
#include "toolkit/PictureHeader.h"
#include "toolkit/WideText_win.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

// Time goals against the floor: a large picture's Go is mostly the floor's
// own work (transfer, decoding); a small one's is mostly the program's.
constexpr double kGoalTimeRatioLarge = 1.15;
constexpr double kGoalTimeRatioSmall = 2.0;
constexpr double kLargePixels = 10e6;
constexpr double kGoalMemoryRatio = 0.9;  // of the picture as 32-bit pixels
constexpr int kFloorGoButton = 1;
constexpr int kFloorPictureBox = 2;
constexpr DWORD kGoTimeoutMs = 300000;

std::string Page(const std::string& pictureUrl)
{
    return "<!DOCTYPE html>\n<html><head>\n<meta property=\"og:image\" content=\"" + pictureUrl +
           "\" />\n</head><body>photo</body></html>\n";
}

// A hidden window of this benchmark that the programs post their reports to.
class ReportWindow {
public:
    ReportWindow()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "VelorinGoBenchReports";
        RegisterClassA(&windowClass);
        window_ = CreateWindowA(windowClass.lpszClassName, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    }
    ~ReportWindow() { DestroyWindow(window_); }
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    std::string HandleText() const { return std::to_string(reinterpret_cast<uintptr_t>(window_)); }

    // Drops the reports that came before, such as the paints of a start.
    void Forget() const
    {
        MSG message;
        while (PeekMessageA(&message, window_, ui::kPicturePaintedMessage, ui::kPicturePaintedMessage, PM_REMOVE)) {
        }
    }

    // The time at which the box `controlId` reported a painted picture, or
    // -1 when it did not within the time (or the program reported a failure).
    double WaitForPaint(int controlId, DWORD timeoutMs) const
    {
        const double deadline = bench::NowMs() + timeoutMs;
        for (;;) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message != ui::kPicturePaintedMessage) {
                    DispatchMessageA(&message);
                    continue;
                }
                const double now = bench::NowMs();
                if (int(message.wParam) == controlId) return now;
                if (message.wParam == 0) return -1;
            }
            const double left = deadline - bench::NowMs();
            if (left <= 0) return -1;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(left) + 1, QS_ALLINPUT);
        }
    }

private:
    HWND window_ = nullptr;
};

// One program under measure and how to run one Go in it.
struct GoProgram {
    std::string name;
    HWND window = nullptr;
    HWND button = nullptr;
    int pictureBox = 0;
    std::function<void()> beforeClick;
    std::function<void()> afterPaint;  // waits until the Go has ended
    bench::LinuxPeakMemory memory;
    std::vector<double> ms;
    std::vector<double> growthMiB;
    // Where each Go's time went, as seen by the server: see kPhases.
    std::vector<std::vector<double>> phases;
};

// The phases of a Go between the click, the server's reception of the two
// requests, the end of its two answers and the paint.
constexpr const char* kPhases[] = {"click to page request", "page answered to picture request",
                                   "picture request to answered", "picture answered to painted"};
constexpr size_t kPhaseCount = sizeof(kPhases) / sizeof(kPhases[0]);

bool TimeGo(GoProgram& program, const ReportWindow& reports, HttpServer& server)
{
    program.beforeClick();
    Sync(program.window);
    reports.Forget();
    server.ClearLog();
    program.memory.Reset();
    const double before = program.memory.PeakMiB();
    const double start = bench::NowMs();
    Click(program.button);
    const double painted = reports.WaitForPaint(program.pictureBox, kGoTimeoutMs);
    if (painted < 0) return false;
    program.afterPaint();
    Sync(program.window);
    program.ms.push_back(painted - start);
    const std::vector<HttpServer::Timing> served = server.Timings();
    if (served.size() == 2 && served[0].answered >= 0 && served[1].answered >= 0)
        program.phases.push_back({served[0].arrived - start, served[1].arrived - served[0].answered,
                                  served[1].answered - served[1].arrived, painted - served[1].answered});
    if (before >= 0) program.growthMiB.push_back(program.memory.PeakMiB() - before);
    return true;
}

void PrintRow(const std::string& picture, const std::string& bytes, const GoProgram& program)
{
    const std::string growth =
        program.growthMiB.empty() ? "n/a" : std::to_string(bench::Median(program.growthMiB)).substr(0, 7);
    std::printf("%-14s %10s %-10s %5zu %11.1f %11.1f %16s\n", picture.c_str(), bytes.c_str(), program.name.c_str(),
                program.ms.size(), bench::Median(program.ms), bench::Minimum(program.ms), growth.c_str());
}

void PrintPhases(const GoProgram& program)
{
    if (program.phases.empty()) return;
    std::printf("%-14s %-10s", "", program.name.c_str());
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        std::vector<double> times;
        for (const std::vector<double>& go : program.phases) times.push_back(go[phase]);
        std::printf(" %s %.1f%s", kPhases[phase], bench::Median(times), phase + 1 < kPhaseCount ? "," : "\n");
    }
}

// Another Velorin build of the run: its name and the program file.
struct OtherVelorin {
    std::string name;
    std::string file;
};

// One Velorin of the run, started in a folder of its own.
struct VelorinUnderMeasure {
    std::unique_ptr<TempFolder> folder;
    RunningVelorin app;
};

VelorinUnderMeasure StartOne(const std::string& file)
{
    VelorinUnderMeasure one{std::make_unique<TempFolder>(), {}};
    if (!file.empty() &&
        !CopyFileW(testsupport::Wide(file).c_str(), testsupport::Wide(*one.folder / "Velorin.exe").c_str(), FALSE))
        throw std::runtime_error("cannot copy " + file);
    one.app = StartVelorin(*one.folder);
    return one;
}

GoProgram VelorinProgram(const std::string& name, const VelorinUnderMeasure& one, const HttpServer& server)
{
    const RunningVelorin& app = one.app;
    return GoProgram{name,
                     app.window,
                     app[ids::GoButton],
                     ids::PictureBox,
                     [&app, &server] { SetText(app[ids::AddressEdit], server.Url("/page")); },
                     [&app] {
                         WaitUntil(
                             [&] {
                                 return Text(app[ids::AddressEdit]).empty() && Enabled(app[ids::AddressEdit]) &&
                                        !Visible(app[ids::BusyPanel]);
                             },
                             kGoTimeoutMs);
                     },
                     bench::LinuxPeakMemory(*one.folder / "Velorin.exe"),
                     {},
                     {},
                     {}};
}

void MeasurePicture(const std::string& file, int runs, const std::string& velorinFile,
                    const std::vector<OtherVelorin>& others, const ReportWindow& reports)
{
    const std::string picture = ReadWholeFile(file);
    const auto* bytes = reinterpret_cast<const uint8_t*>(picture.data());
    const ui::PictureHeader header = ui::ReadPictureHeader(bytes, picture.size());
    std::string name = file.substr(file.find_last_of("\\/") + 1);

    HttpServer server;
    server.Serve("/photo.jpg", picture, "image/jpeg");
    server.Serve("/page", Page(server.Url("/photo.jpg")), "text/html");

    SetEnvironmentVariableW(ui::kPaintNotifyVariable, ui::Widen(reports.HandleText()).c_str());
    std::vector<VelorinUnderMeasure> velorins;
    velorins.push_back(StartOne(velorinFile));
    for (const OtherVelorin& other : others) velorins.push_back(StartOne(other.file));
    TempFolder floorFolder;
    const std::string floorPath = floorFolder.CopyProgram("win_plain_go.exe");
    Process floorProcess =
        Process::Start(Quote(floorPath) + " " + server.Url("/page") + " " + reports.HandleText(), floorFolder.Path());
    const HWND floorWindow = WaitForWindow(floorProcess.Id(), "PlainGoWindow");

    // The Velorins first, in the order given, then the floor.
    std::vector<GoProgram> programs;
    programs.push_back(VelorinProgram("Velorin", velorins[0], server));
    for (size_t i = 0; i < others.size(); ++i)
        programs.push_back(VelorinProgram(others[i].name, velorins[i + 1], server));
    programs.push_back(GoProgram{"floor",
                                 floorWindow,
                                 Control(floorWindow, kFloorGoButton),
                                 kFloorPictureBox,
                                 [] {},
                                 [] {},
                                 bench::LinuxPeakMemory(floorPath),
                                 {},
                                 {},
                                 {}});
    GoProgram& floor = programs.back();

    // One Go each first, untimed: the first Go of a run loads what it needs.
    bool working = floorWindow != nullptr;
    for (GoProgram& program : programs) working = working && TimeGo(program, reports, server);
    for (GoProgram& program : programs) {
        program.ms.clear();
        program.growthMiB.clear();
        program.phases.clear();
    }
    for (int run = 0; run < runs && working; ++run)
        for (GoProgram& program : programs) working = working && TimeGo(program, reports, server);
    if (!working) std::printf("%-14s a Go did not end with a picture\n", name.c_str());

    for (size_t i = 0; i < programs.size(); ++i)
        PrintRow(i == 0 ? name : "",
                 i == 0   ? std::to_string(picture.size())
                 : i == 1 ? std::to_string(header.width) + "x" + std::to_string(header.height)
                          : "",
                 programs[i]);
    const double goal =
        double(header.width) * header.height >= kLargePixels ? kGoalTimeRatioLarge : kGoalTimeRatioSmall;
    for (size_t i = 0; i + 1 < programs.size(); ++i)
        std::printf("%-14s time, %s / floor: median %.2fx, min %.2fx (goal <= %.2fx)\n", "", programs[i].name.c_str(),
                    bench::Median(programs[i].ms) / bench::Median(floor.ms),
                    bench::Minimum(programs[i].ms) / bench::Minimum(floor.ms), goal);
    std::printf("%-14s phases, median ms (as the server saw them):\n", "");
    for (const GoProgram& program : programs) PrintPhases(program);
    const double pictureMiB = double(header.width) * double(header.height) * 4 / (1024.0 * 1024.0);
    std::printf("%-14s peak memory added: 32-bit picture %.1f MiB; goal for Velorin <= %.2fx\n", "", pictureMiB,
                kGoalMemoryRatio);
    for (const GoProgram& program : programs)
        if (!program.growthMiB.empty())
            std::printf("%-14s %s / picture %.2fx\n", "", program.name.c_str(),
                        bench::Median(program.growthMiB) / pictureMiB);

    for (const VelorinUnderMeasure& one : velorins) {
        Close(one.app.window);
        one.app.process.WaitExit(15000);
    }
    Close(floorWindow);
    floorProcess.WaitExit(15000);
}

}  // namespace

int main()
{
    // UTF-8 from the wide command line: a path may hold names the ANSI code page cannot spell.
    const std::vector<std::string> argv = ui::ProgramArguments();
    const int argc = int(argv.size());
    int runs = 7;
    std::string velorinFile;
    std::vector<OtherVelorin> others;
    std::vector<std::string> pictures;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i].c_str()));
        } else if (argument == "--velorin" && i + 1 < argc) {
            velorinFile = argv[++i];
        } else if (argument == "--also" && i + 1 < argc) {
            const std::string other = argv[++i];
            const size_t cut = other.find('=');
            if (cut != std::string::npos) others.push_back({other.substr(0, cut), other.substr(cut + 1)});
        } else {
            pictures.push_back(argument);
        }
    }
    if (pictures.empty()) {
        std::fprintf(stderr, "usage: win_go [--runs N] [--velorin FILE] [--also NAME=FILE]... PICTURE.jpg...\n");
        return 2;
    }
    const ReportWindow reports;
    std::printf("Go: click on \"<--Go!\" to the picture painted, over loopback; %d runs each, alternated\n", runs);
    std::printf("%-14s %10s %-10s %5s %11s %11s %16s\n", "picture", "bytes/size", "program", "runs", "median (ms)",
                "min (ms)", "peak added (MiB)");
    for (const std::string& picture : pictures) MeasurePicture(picture, runs, velorinFile, others, reports);
    return 0;
}

// Benchmark (prints figures, asserts nothing): one whole self-update of the
// test build of Velorin over loopback, from the user's Yes to the hand-over
// (the old program's end) and on to the new version's window. Prints the
// wall times against the fixed waits of the check (3 s after saving, 5 s
// after decompressing, 5 s and 2 s for the new file to settle, and 2 s
// before the start: 17 s) and of the updater (its 5-second countdown), and
// the CPU time of Velorin's process until the hand-over as a share of one
// core over the same wall time. A check that spun in its waits would use a
// whole core.
//
//   win_update [RUNS]        (bench/update.sh builds and runs it)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/BenchSupport_win.h"
#include "driver/UpdateServer_win.h"
#include "driver/Velorin_win.h"

namespace {

using namespace e2e;

constexpr double kFixedWaits = 17.0;       // seconds
constexpr double kUpdaterCountdown = 5.0;  // seconds

struct Cycle {
    double wall = -1;       // Yes to the old program's end
    double cpu = -1;        // the old program's CPU meanwhile
    double newWindow = -1;  // Yes to the new version's window on screen
};

Cycle RunOnce()
{
    Cycle cycle;
    UpdateServer::Get().Publish("next");
    TempFolder folder;
    RunningVelorin app = StartVelorin(folder, "", false);
    const auto question = WaitForMessageBox(app.process.Id());
    if (!question) return cycle;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, app.process.Id());
    const double cpuBefore = bench::ProcessCpuMs(process);
    const double start = bench::NowMs();
    Answer(*question, IDYES);
    if (WaitForSingleObject(process, 120000) == WAIT_OBJECT_0) {
        cycle.wall = (bench::NowMs() - start) / 1000.0;
        cycle.cpu = (bench::ProcessCpuMs(process) - cpuBefore) / 1000.0;
    }
    CloseHandle(process);
    // The restarted program belongs to no Process object of ours.
    DWORD restarted = 0;
    WaitUntil(
        [&] {
            const std::vector<DWORD> running = ProcessesNamed("Velorin.exe");
            restarted = running.empty() ? 0 : running.front();
            return restarted != 0;
        },
        30000);
    if (restarted && WaitForWindow(restarted, "TForm1", 30000)) cycle.newWindow = (bench::NowMs() - start) / 1000.0;
    for (const char* name : {"Velorin.exe", "Upgrade.exe"})
        for (DWORD id : ProcessesNamed(name)) KillProcess(id);
    return cycle;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<double> walls, shares, newWindows;
    std::printf("%-5s %12s %12s %16s %20s\n", "run", "wall (s)", "cpu (s)", "cpu share (%)", "new window (s)");
    for (int run = 1; run <= runs; ++run) {
        const Cycle cycle = RunOnce();
        if (cycle.wall <= 0) {
            std::printf("%-5d the update did not reach the hand-over\n", run);
            return 1;
        }
        const double share = 100.0 * cycle.cpu / cycle.wall;
        std::printf("%-5d %12.2f %12.3f %16.2f %20.2f\n", run, cycle.wall, cycle.cpu, share, cycle.newWindow);
        walls.push_back(cycle.wall);
        shares.push_back(share);
        newWindows.push_back(cycle.newWindow);
    }
    std::printf(
        "median: wall %.2f s against %.0f s of fixed waits (%.2f s more); CPU %.2f %% of one core (goal <= 2 %%)\n",
        bench::Median(walls), kFixedWaits, bench::Median(walls) - kFixedWaits, bench::Median(shares));
    std::printf(
        "median: Yes -> the new version's window %.2f s (%.0f s of the check's waits and %.0f s of the "
        "updater's countdown in it)\n",
        bench::Median(newWindows), kFixedWaits, kUpdaterCountdown);
    return 0;
}

// Benchmark (prints figures, asserts nothing): how long Velorin takes to
// start, beside a window with nothing in it (bench/floors/win_bare_window).
// Each start is timed from CreateProcess to WaitForInputIdle returning, that
// is until the program first waits for input with its window up. The two
// programs start in turn within one run, each in a folder of its own that a
// first, untimed start has already set up (carried libraries, config.ini).
// Velorin is the test build, which asks the loopback update server of this
// process; every start is left to finish its update check before it closes.
//
// Usage (under wine64 + Xvfb): win_start.exe [RUNS] [--also NAME=PATH]...   (bench/start.sh)
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchSupport_win.h"
#include "driver/Driver_win.h"
#include "driver/UpdateServer_win.h"
#include "main/ControlIds.h"
#include "tests/support/WideText_win.h"
#include "toolkit/CommandLine_win.h"
#include "toolkit/Handles_win.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

constexpr double kGoalRatio = 1.3;
constexpr char kBareWindowClass[] = "VelorinBareWindow";

struct Program {
    std::string name;
    std::string path;
    std::string folder;
    std::string windowClass;
    std::vector<double> startMs;
    std::set<std::string> modulesAtIdle;
};

size_t ManifestSignatureRequests()
{
    size_t count = 0;
    for (const std::string& path : UpdateServer::Get().Http().Paths()) count += path == "/velorin/version.txt.sig";
    return count;
}

std::set<std::string> LoadedModules(HANDLE process)
{
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    if (!EnumProcessModulesEx(process, modules.data(), DWORD(modules.size() * sizeof(HMODULE)), &needed,
                              LIST_MODULES_ALL))
        return {};
    modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
    std::set<std::string> names;
    for (HMODULE module : modules) {
        char name[MAX_PATH] = {};
        if (GetModuleBaseNameA(process, module, name, sizeof(name))) names.insert(CharLowerA(name));
    }
    return names;
}

// One start, timed; then the program is closed the way the user closes it.
// Returns the time in ms, or -1 when the program did not come up.
double TimeStart(Program& program)
{
    const size_t asked = ManifestSignatureRequests();
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::string commandLine = Quote(program.path);
    const double before = bench::NowMs();
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, program.folder.c_str(),
                        &startup, &started))
        return -1;
    const DWORD idle = WaitForInputIdle(started.hProcess, 60000);
    const double ms = bench::NowMs() - before;
    const ui::KernelHandle process(started.hProcess);
    const ui::KernelHandle thread(started.hThread);
    program.modulesAtIdle = LoadedModules(process.Get());

    const HWND window = WaitForWindow(started.dwProcessId, program.windowClass, 15000);
    if (window && program.windowClass == ids::kMainWindowClass) {
        const HWND status = Control(window, ids::BusyStatusLabel);
        WaitUntil([&] { return ManifestSignatureRequests() > asked && !Text(status).empty(); }, 15000);
    }
    if (window) Close(window);
    if (WaitForSingleObject(process.Get(), 15000) != WAIT_OBJECT_0) TerminateProcess(process.Get(), 1);
    return idle == 0 && window ? ms : -1;
}

void PrintRow(const Program& program)
{
    std::printf("%-16s %6zu %12.1f %12.1f   ", program.name.c_str(), program.startMs.size(),
                bench::Median(program.startMs), bench::Minimum(program.startMs));
    std::vector<double> sorted = program.startMs;
    std::sort(sorted.begin(), sorted.end());
    for (double ms : sorted) std::printf(" %.0f", ms);
    std::printf("\n");
}

void PrintModules(const Program& velorin, const Program& bare)
{
    std::string extra;
    for (const std::string& name : velorin.modulesAtIdle)
        if (!bare.modulesAtIdle.count(name)) extra += " " + name;
    std::printf("modules loaded at idle: %s %zu, %s %zu; %s's own:%s\n", bare.name.c_str(), bare.modulesAtIdle.size(),
                velorin.name.c_str(), velorin.modulesAtIdle.size(), velorin.name.c_str(), extra.c_str());
}

// Copies a program into a fresh folder of its own, as Velorin.exe when it is one.
Program MakeProgram(const std::string& name, const std::string& source, const std::string& windowClass,
                    std::vector<std::unique_ptr<TempFolder>>& folders)
{
    folders.push_back(std::make_unique<TempFolder>());
    const TempFolder& folder = *folders.back();
    const bool velorin = windowClass == ids::kMainWindowClass;
    std::string path;
    if (source.empty()) {
        path = folder.CopyProgram(velorin ? "Velorin.exe" : "win_bare_window.exe");
    } else {
        path = folder / "Velorin.exe";
        if (!CopyFileW(testsupport::Wide(source).c_str(), testsupport::Wide(path).c_str(), FALSE))
            throw std::runtime_error("cannot copy " + source);
    }
    return Program{name, path, folder.Path(), windowClass, {}, {}};
}

}  // namespace

// win_start.exe [RUNS] [--also NAME=PATH]...
// Each --also adds another Velorin test build (one that asks the loopback
// update server), such as a build of an earlier commit, to the same run.
int main()
{
    // UTF-8 from the wide command line: a path may hold names the ANSI code page cannot spell.
    const std::vector<std::string> argv = ui::ProgramArguments();
    const int argc = int(argv.size());
    int runs = 9;
    std::vector<std::pair<std::string, std::string>> others;
    for (int i = 0; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--also" && i + 1 < argc) {
            const std::string other = argv[++i];
            const size_t cut = other.find('=');
            if (cut != std::string::npos) others.emplace_back(other.substr(0, cut), other.substr(cut + 1));
        } else {
            runs = std::max(1, std::atoi(argument.c_str()));
        }
    }
    UpdateServer::Get().Publish("current");

    std::vector<std::unique_ptr<TempFolder>> folders;
    std::vector<Program> programs;
    programs.push_back(MakeProgram("bare window", "", kBareWindowClass, folders));
    programs.push_back(MakeProgram("Velorin", "", ids::kMainWindowClass, folders));
    for (const auto& [name, path] : others) programs.push_back(MakeProgram(name, path, ids::kMainWindowClass, folders));

    // The first start of each writes what a first start writes; not timed.
    for (Program& program : programs) TimeStart(program);
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            const double ms = TimeStart(program);
            if (ms < 0)
                std::printf("%s did not come up\n", program.name.c_str());
            else
                program.startMs.push_back(ms);
        }
    }

    std::printf("Start: CreateProcess to WaitForInputIdle, alternated runs\n");
    std::printf("%-16s %6s %12s %12s    %s\n", "program", "runs", "median (ms)", "min (ms)", "every run (ms)");
    for (const Program& program : programs) PrintRow(program);
    const Program& bare = programs.front();
    for (size_t i = 1; i < programs.size(); ++i) {
        const Program& velorin = programs[i];
        std::printf("%s / %s: median %.2fx, min %.2fx (goal <= %.2fx)\n", velorin.name.c_str(), bare.name.c_str(),
                    bench::Median(velorin.startMs) / bench::Median(bare.startMs),
                    bench::Minimum(velorin.startMs) / bench::Minimum(bare.startMs), kGoalRatio);
    }
    std::printf("\n");
    for (size_t i = 1; i < programs.size(); ++i) PrintModules(programs[i], bare);
    return 0;
}

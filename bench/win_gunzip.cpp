// Benchmark (a report, not a test): the update's decompression of 256 MiB as
// the window runs it (the archive in memory inflated into a file on a
// worker), beside the gzip worker on the same file. Prints the throughput,
// the window thread's CPU time during the wait (sleeping wait, and for
// contrast a wait that polls the gzip worker without sleeping), and the
// process's peak memory.
//
//   win_gunzip [FILE.gz]   (default: a generated file in the temp folder, removed afterwards)
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSupport_win.h"
#include "main/filetools/ArchiveInflater_win.h"
#include "main/filetools/FileStream_win.h"
#include "main/filetools/GunzipWorker_win.h"
#include "main/filetools/GzHeader.h"
#include "tests/win/filetools_support.h"
#include "toolkit/Application_win.h"
#include "toolkit/CommandLine_win.h"

namespace {

constexpr int64_t kSize = int64_t{256} << 20;

struct Run {
    double seconds;
    double cpuMs;
};

// The window's own call: sleeps between message turns until the worker ends.
Run RunWindowInflation(const std::string& archive, const std::string& output)
{
    const double cpu = bench::ThreadCpuMs();
    const double start = bench::NowMs();
    velorin::InflateArchiveTo(archive, output);
    return {(bench::NowMs() - start) / 1000.0, bench::ThreadCpuMs() - cpu};
}

// The same worker waited for by polling its done mark after every message turn, with no sleep in between.
Run RunPollingWait(const std::string& source, const std::string& dest)
{
    const double cpu = bench::ThreadCpuMs();
    const double start = bench::NowMs();
    {
        ui::Joined<velorin::GunzipWorker> worker(source, dest, false, 1048576);
        while (!worker.IsDone()) ui::Application::Get().ProcessMessages();
    }
    return {(bench::NowMs() - start) / 1000.0, bench::ThreadCpuMs() - cpu};
}

}  // namespace

int main()
{
    // UTF-8 from the wide command line: a path may hold names the ANSI code page cannot spell.
    const std::vector<std::string> arguments = ui::ProgramArguments();
    fttest::ScratchFolder work("bench");
    std::string source = arguments.empty() ? work / "big.gz" : arguments[0];
    if (arguments.empty()) {
        std::printf("generating %lld MiB of compressible text into %s\n", static_cast<long long>(kSize >> 20),
                    source.c_str());
        fttest::WriteBigGzip(source, kSize);
    }
    const std::string dest = work.Path();

    std::string storedName;
    {
        velorin::FileStream header = velorin::FileStream::OpenRead(source);
        velorin::ReadGzHeader(header, storedName);
    }
    const std::string output = velorin::GzOutputName(dest, storedName, source);
    const std::string archive = fttest::ReadWholeFile(source);

    // The first run also creates the output file; the second overwrites it, as the polling run does.
    const Run first = RunWindowInflation(archive, output);
    const auto [size, crc] = fttest::SizeAndCrc(output);
    const Run polling = RunPollingWait(source, dest);
    const Run second = RunWindowInflation(archive, output);
    const Run& sleeping = second.seconds < first.seconds ? second : first;

    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory));

    const double mib = double(size) / 1048576.0;
    std::printf("output_bytes=%lld crc32=%08lx\n", static_cast<long long>(size), static_cast<unsigned long>(crc));
    std::printf("runs of InflateArchiveTo: %.3f s (window thread CPU %.1f ms) and %.3f s (%.1f ms)\n", first.seconds,
                first.cpuMs, second.seconds, second.cpuMs);
    std::printf("worker_seconds=%.3f worker_mib_per_s=%.1f\n", sleeping.seconds, mib / sleeping.seconds);
    std::printf("window_thread_cpu_ms=%.1f (%.1f%% of the wait)\n", sleeping.cpuMs,
                100.0 * sleeping.cpuMs / (sleeping.seconds * 1000.0));
    // Under Wine much of a polling loop's cost lands in wineserver, not in this thread.
    std::printf("polling_wait_seconds=%.3f polling_wait_cpu_ms=%.1f (%.1f%% of the wait)\n", polling.seconds,
                polling.cpuMs, 100.0 * polling.cpuMs / (polling.seconds * 1000.0));
    std::printf("peak_working_set_mib=%.1f\n", double(memory.PeakWorkingSetSize) / 1048576.0);
    return 0;
}

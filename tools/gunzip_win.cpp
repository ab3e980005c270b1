// Runs the gzip worker of Velorin on the files given on the command line,
// one after another, and prints each worker's outcome code and the file it
// wrote: for tests, benchmarks and anyone checking an archive by hand.
//
//   gunzip FILE.gz [FILE.gz ...] DESTFOLDER
//
// Exit status 0 when every worker ended with code 0, 1 otherwise, 2 on misuse.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "main/filetools/GunzipWorker_win.h"
#include "main/filetools/WorkerKinds.h"
#include "tools/ConsoleOutput_win.h"

namespace {

const char* Meaning(int32_t code)
{
    switch (code & 0xFF) {
        case 0:
            return "ok";
        case velorin::kind::kCreateDest:
            return "the output file cannot be created";
        case velorin::kind::kOpenSource:
            return "the source file cannot be opened";
        case velorin::kind::kClose:
            return "a file cannot be closed";
        case velorin::kind::kRead:
            return "the header or the compressed data cannot be read";
        case velorin::kind::kTrailer:
            return "the trailer cannot be read";
        case velorin::kind::kAttributes:
            return "the output's attributes or time cannot be set";
        case velorin::kind::kShortWrite:
            return "the output file took fewer bytes than written";
        case velorin::kind::kNotGzip:
            return "not a gzip file";
        case velorin::kind::kMismatch:
            return "CRC-32 or length mismatch";
        case velorin::kind::kCancelled:
            return "cancelled";
    }
    return "unknown";
}

// One worker's run: its outcome code, the file it wrote (empty before the
// header was read), the bytes and the time it took.
struct Run {
    int32_t code = 0;
    std::string output;
    int64_t bytes = 0;
    double seconds = 0;
};

Run RunWorker(const std::string& source, const std::string& destination)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    ui::Joined<velorin::GunzipWorker> worker(source, destination, false, 1048576);
    WaitForSingleObject(worker.EndHandle(), INFINITE);
    QueryPerformanceCounter(&end);
    return {worker.ErrorCode(), worker.OutputName(), worker.BytesDone(),
            double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart)};
}

}  // namespace

// Wide arguments: a path in any script reaches the worker whole.
int wmain(int argc, wchar_t** argv)
{
    const std::vector<std::string> arguments = tools::Arguments(argc, argv);
    if (arguments.size() < 2) {
        tools::Print(stderr, "usage: gunzip FILE.gz [FILE.gz ...] DESTFOLDER\n");
        return 2;
    }
    const std::string& destination = arguments.back();
    bool allOk = true;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        const Run run = RunWorker(arguments[i], destination);
        char figures[96];
        std::snprintf(figures, sizeof(figures), " (%lld bytes in %.3f s)\n", static_cast<long long>(run.bytes),
                      run.seconds);
        char codeText[16];
        std::snprintf(codeText, sizeof(codeText), "0x%04X ", static_cast<unsigned>(run.code));
        const std::string written = run.output.empty() ? "" : " -> " + run.output;
        tools::Print(stdout, codeText + arguments[i] + written + ": " + Meaning(run.code) + figures);
        allOk = allOk && run.code == 0;
    }
    return allOk ? 0 : 1;
}

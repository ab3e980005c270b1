// Runs the gzip worker of Velorin on the files given on the command line,
// one after another, and prints each worker's outcome code: for tests,
// benchmarks and anyone checking an update archive by hand.
//
//   gunzip FILE.gz [FILE.gz ...] DESTFOLDER
//
// Exit status 0 when every worker ended with code 0, 1 otherwise, 2 on misuse.
#include <windows.h>

#include <cstdio>
#include <string>

#include "main/filetools/GunzipWorker_win.h"
#include "main/filetools/WorkerKinds.h"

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

int32_t RunWorker(const std::string& source, const std::string& destination, double& seconds, int64_t& bytes)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    ui::Joined<velorin::GunzipWorker> worker(source, destination, false, 1048576, velorin::ThreadPriority::Normal);
    WaitForSingleObject(worker.EndHandle(), INFINITE);
    QueryPerformanceCounter(&end);
    seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    bytes = worker.BytesDone;
    return worker.ErrorCode;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: gunzip FILE.gz [FILE.gz ...] DESTFOLDER\n");
        return 2;
    }
    const std::string destination = argv[argc - 1];
    bool allOk = true;
    for (int i = 1; i < argc - 1; ++i) {
        double seconds = 0;
        int64_t bytes = 0;
        const int32_t code = RunWorker(argv[i], destination, seconds, bytes);
        std::printf("0x%04X %s: %s (%lld bytes in %.3f s)\n", static_cast<unsigned>(code), argv[i], Meaning(code),
                    static_cast<long long>(bytes), seconds);
        allOk = allOk && code == 0;
    }
    return allOk ? 0 : 1;
}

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

namespace {

const char* Meaning(int32_t code)
{
    switch (code & 0xFF) {
        case 0:
            return "ok";
        case 1:
            return "the output file cannot be created";
        case 2:
            return "the source file cannot be opened";
        case 3:
            return "a file cannot be closed";
        case 4:
            return "the header or the compressed data cannot be read";
        case 5:
            return "the trailer cannot be read";
        case 6:
            return "the output's attributes or time cannot be set";
        case 7:
            return "the output file took fewer bytes than written";
        case 8:
            return "not a gzip file";
        case 9:
            return "CRC-32 or length mismatch";
        case 20:
            return "cancelled";
    }
    return "unknown";
}

int32_t RunWorker(const std::string& source, const std::string& destination, double& seconds, int64_t& bytes)
{
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    velorin::GunzipWorker worker(source, destination, false, 1048576, velorin::ThreadPriority::Normal);
    WaitForSingleObject(worker.ThreadHandle(), INFINITE);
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

// Pieces the benchmarks share: a clock, CPU times, the median and minimum of
// a set of timings, and the peak memory of another process as Linux counts it when
// the programs run under Wine.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/Clock_win.h"

namespace bench {

// Milliseconds on the performance counter, the clock of the tests' servers.
using e2e::NowMs;

// A span of FILETIME units (100 ns) in milliseconds.
inline double FileTimeMs(const FILETIME& t)
{
    return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
}

// User plus kernel time of the calling thread, in milliseconds.
inline double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    return FileTimeMs(kernel) + FileTimeMs(user);
}

// User plus kernel time of a process, in milliseconds; -1 when it cannot be read.
inline double ProcessCpuMs(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

inline double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double Minimum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

// The peak resident memory (VmHWM) of a program under Wine, read from the
// Linux process's /proc entry through Wine's Z: drive. Writing 5 to
// clear_refs brings the peak down to the present resident size, so a peak
// taken after some work, less the value right after the reset, is what that
// work added at most. Available() is false outside Wine.
class LinuxPeakMemory {
public:
    // `programPath` is the Windows path the program was started from; the
    // Linux process whose command line holds it is the one measured.
    explicit LinuxPeakMemory(const std::string& programPath);
    bool Available() const { return !procFolder_.empty(); }
    void Reset() const;
    // VmHWM in MiB, or -1 when it cannot be read.
    double PeakMiB() const;

private:
    std::string procFolder_;
};

}  // namespace bench

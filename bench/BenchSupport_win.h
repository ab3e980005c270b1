// Pieces the benchmarks share: a clock, the median and minimum of a set of
// timings, and the peak memory of another process as Linux counts it when
// the programs run under Wine.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// Milliseconds on the performance counter.
inline double NowMs()
{
    static const double perMs = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return double(frequency.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) / perMs;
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

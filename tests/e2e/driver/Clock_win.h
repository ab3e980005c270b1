// The clock the tests' servers stamp requests with and the benchmarks time
// with, so that both sets of times can be set against each other.
#pragma once
#include <windows.h>

namespace e2e {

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

}  // namespace e2e

// How far a long piece of work (a transfer, a decompression) has come, as
// its worker counts it and the window shows it, and who watches it: the
// main window's busy panel, which shows a bar and may stop the work.
// Portable.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace ui {

// Written by the worker, read by the window thread at any moment.
struct WorkProgress {
    std::atomic<std::uint64_t> done{0};
    // -1 while the whole is not known (a server that sends no length).
    std::atomic<std::int64_t> total{-1};

    std::optional<std::uint64_t> Total() const
    {
        const std::int64_t whole = total.load(std::memory_order_relaxed);
        if (whole < 0) return std::nullopt;
        return std::uint64_t(whole);
    }
};

// How a piece of work that the user may stop ended.
enum class WorkEnd { Done, Failed, Cancelled };

// Shows how a piece of work goes and lets the user stop it.
class ProgressWatch {
public:
    virtual ~ProgressWatch() = default;
    // The work has begun. `stop` ends it at once (empty: it cannot be
    // stopped); the watch calls it when the user asks for that.
    virtual void Begin(const WorkProgress& progress, std::function<void()> stop) = 0;
    // About ten times a second while the work runs.
    virtual void Update() = 0;
    // The work has ended, however.
    virtual void End() = 0;
};

}  // namespace ui

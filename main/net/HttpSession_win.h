// The library's side of a transfer: its sessions, kept for the process,
// and what its callback reports about the step in progress of a request.
// Only WinHTTP is used: under MinGW <wininet.h> cannot share a file with
// <winhttp.h>, and WinHTTP's asynchronous mode is the one whose transfers a
// cancel ends at once under Wine too.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <winhttp.h>

#include <memory>
#include <vector>

#include "main/net/HttpProfile.h"
#include "main/net/UserProxy_win.h"
#include "toolkit/Handles_win.h"

namespace velorin {

// Every phase of a transfer (name lookup, connection, sending, the wait for
// the answer, each wait for more of the body) may last 30 seconds. A healthy
// server on the slowest line sends something far more often than that, and
// a dead one holds the update check for half a minute at most; the user can
// close the program at any moment anyway, which cancels the transfer.
inline constexpr int kPhaseTimeoutMs = 30000;
// The library enforces the time-outs above; this bound only covers a step
// whose completion the library would never report.
inline constexpr DWORD kStepBoundMs = 2 * kPhaseTimeoutMs;

// Each read asks for up to this much: every read is a round through the
// library's callback, so large pieces keep a picture of megabytes from
// costing hundreds of rounds where the library has that much at hand (a
// read ahead asks for less: ReadAhead.h).
inline constexpr DWORD kPieceSize = 1 << 20;

// What the library reports about the step in progress. The library's
// callback may still run after a cancelled transfer has returned, until the
// request handle has closed, so the callback holds a share of this state of
// its own, given up when the request handle closes.
struct StepReport {
    ui::KernelHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    bool failed = false;
    DWORD bytesAvailable = 0;
    DWORD bytesRead = 0;
    // The body's pieces land here, in memory that outlives a cancelled transfer.
    std::vector<char> piece = std::vector<char>(kPieceSize);
};
using SharedReport = std::shared_ptr<StepReport>;

// The library's sessions, one for each way of reaching the web (user agent
// and proxy settings), made at the first transfer that needs one and kept
// for the process's life: a session costs a round of set-up, and the
// transfers of a Go, then of the next one, all go the same way. A session
// serves any number of requests, from any thread; each request carries its
// own share of the callback's state.
HINTERNET SessionFor(const HttpProfile& profile, const UserProxy* settings);

}  // namespace velorin

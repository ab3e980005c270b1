// The hand-over to the updater: the last pauses, the updater's start with
// the contract's command line (handover/HandOverContract.h) and the window's
// close. Portable; the system calls go through the check's hosts.
#pragma once
#include <cstdint>

#include "main/update/UpdateCheck.h"

namespace velorin {

// The pauses before the updater starts: the new file settles on disk (a
// virus scanner may hold a new program file for a moment), then the start
// follows.
constexpr std::uint32_t kSettleWait = 5000;       // ms
constexpr std::uint32_t kSettledWait = 2000;      // ms
constexpr std::uint32_t kBeforeStartWait = 2000;  // ms

// Shows the restart status line, makes the pauses, starts the updater and
// asks the window to close; the new program file is already known to be
// the whole inflation of the signed archive. A missing updater ends the
// program with its message. False, with the window left open, when the
// system refuses to start the updater; a new file gone at the last moment
// closes the window regardless, and the next start offers the update again.
bool HandOverToUpdater(const UpdateHosts& hosts);

}  // namespace velorin

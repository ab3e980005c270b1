// How much each read of a body asks the HTTP library for. Asking for what
// has arrived never waits, but the library hands over a few kilobytes at a
// time (8 KiB under Wine), so a body of megabytes costs hundreds of rounds
// through its callback, each dearer than the bytes it brings. While the
// bytes come fast, a read asks instead for a piece of kReadAheadBytes,
// which waits inside the call until the piece has come (on a thread of its
// own, so a cancel still ends the transfer at once).
//
// What a read ahead costs: the bytes of a piece still on their way count
// only once the whole piece has come. So the piece stays well under what
// the slowest pace asks of a minute (TransferPace.h): a server that keeps
// that pace fills a piece within half a minute, so a read that waits for
// one never leaves a whole minute without a count, and once a read has been
// slow the transfer goes back to reading what has arrived, so the pace and
// the progress shown count every byte as it comes again.
// Portable: the transfer feeds it a clock in microseconds and its reads.
#pragma once
#include <cstdint>

#include "main/net/TransferPace.h"

namespace velorin {

inline constexpr std::uint32_t kReadAheadBytes = 32 * 1024;
// The slowest pace fills a piece in about half a minute.
static_assert(std::uint64_t(kReadAheadBytes) * kPaceWindowMs / kSlowestPaceBytes <= 2 * kPaceWindowMs / 3,
              "a piece must come well within the slowest pace's minute");

// A rate at which a piece comes within this time counts as fast.
inline constexpr std::uint64_t kQuickPieceUs = 20000;
// Reads ahead only once this much has come fast in a row: a burst of a few
// kilobytes (a server that sends the head of a body, then trickles) is not
// a fast transfer.
inline constexpr std::uint64_t kFastStreakBytes = 64 * 1024;

class ReadAhead {
public:
    // The body's first read begins at `nowUs`.
    explicit ReadAhead(std::uint64_t nowUs) : lastUs_(nowUs) {}

    // True when the next read should ask for kReadAheadBytes.
    bool Ahead() const { return ahead_; }
    // A read brought `count` bytes (not 0) and ended at `nowUs`.
    void Read(std::uint64_t nowUs, std::uint32_t count);

private:
    std::uint64_t lastUs_;
    std::uint64_t streak_ = 0;  // bytes that came fast in a row
    bool ahead_ = false;
};

}  // namespace velorin

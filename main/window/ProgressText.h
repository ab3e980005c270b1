// The line under the busy panel's progress bar: how much has arrived (or
// been written) and of how much, in the panel's language, in the units a
// Windows user reads sizes in (1 KB = 1024 bytes). Portable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace velorin {

// "999 bytes", "1.5 KB", "8.4 MB", "1.5 GB"; in French "999 octets",
// "1,5 Ko", "8,4 Mo", "1,5 Go". One decimal from a kilobyte on.
std::string SizeForPeople(std::uint64_t bytes, bool english);

// "1.2 MB of 8.4 MB" / "1,2 Mo sur 8,4 Mo"; without a known whole,
// "1.2 MB received" / "1,2 Mo reçus".
std::string ProgressLine(std::uint64_t done, std::optional<std::uint64_t> total, bool english);

}  // namespace velorin

// The update's decompression: one gzip member held in memory (the archive
// whose signature and digest have been checked) inflated into a file on a
// worker thread, hashed as it is written, while the window thread keeps
// answering and the pointer shows the hourglass. The archive is inflated
// once; the caller compares the digest of what was written with the file
// read back.
#pragma once
#include <optional>
#include <string>

#include "toolkit/Progress.h"

namespace velorin {

// The SHA-256 of the bytes written to `path`; nothing when the archive does
// not inflate whole (no gzip header, corrupt data, a trailer that does not
// match, a disk that takes fewer bytes). What was written then stays. Raises
// ui::Error "Cannot create file ..." naming the file when it cannot be
// created or closed, and ui::Abandoned when the program closes meanwhile
// (the worker stops at its next block). `watch`, when given, is shown the
// bytes written of the size the archive's trailer gives; it cannot stop
// the inflation, which is short and which the update needs whole.
std::optional<std::string> InflateArchiveTo(const std::string& archive, const std::string& path,
                                            ui::ProgressWatch* watch = nullptr);

}  // namespace velorin

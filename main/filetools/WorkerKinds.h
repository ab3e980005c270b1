// Error kinds of the file workers. A worker's outcome code is the kind OR-ed
// with its class's base (0x3000 for the gzip worker); 0 means success.
#pragma once

namespace velorin::kind {

constexpr int kCreateDest = 1;  // the destination file cannot be created
constexpr int kOpenSource = 2;  // the source file cannot be opened
constexpr int kClose = 3;       // a file stream cannot be closed
constexpr int kRead = 4;        // the header or the compressed data cannot be read
constexpr int kTrailer = 5;     // the gzip trailer cannot be read
constexpr int kAttributes = 6;  // the destination's attributes or time cannot be set
constexpr int kShortWrite = 7;  // the destination took fewer bytes than the block held
constexpr int kNotGzip = 8;     // no gzip signature
constexpr int kMismatch = 9;    // trailer CRC-32 or length differs from the data written
constexpr int kCancelled = 20;  // stopped on request

}  // namespace velorin::kind

// Reading a gzip member header (RFC 1952) and naming the output file.
#pragma once
#include <string>

#include "main/filetools/ByteStream.h"

namespace velorin {

// Reads one member header from the source's current position and leaves the
// source on the first byte of the compressed data. Returns 0, kind::kNotGzip
// when the first two bytes are not 1F 8B (a file shorter than two bytes
// included), or kind::kRead when the header cannot be read, including a file
// that ends inside the fixed header, the extra field, the name, the comment or
// the header CRC. `name` receives the stored file name (empty when absent).
int ReadGzHeader(ByteSource& source, std::string& name);

// Where the worker writes: `destination` (ending in a separator) followed by
// the final component of the stored name, or, when that is missing or not a
// usable file name (one that names the folder, its parent or a device such as
// NUL or COM1), by the source's file name less its last extension.
std::string GzOutputName(const std::string& destination, const std::string& storedName, const std::string& sourcePath);

}  // namespace velorin

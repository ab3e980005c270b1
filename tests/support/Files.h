// Whole-file reads and writes and host paths for the tests of every layer.
// Portable: the unit tests use it natively, the Windows-side tests and the
// end-to-end driver under Wine. Paths are UTF-8, as in the programs.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace testsupport {

// A UTF-8 path as the standard library opens it: under Windows through the
// system's wide calls, so a name in any script reaches the file.
inline std::filesystem::path PathOf(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The file's bytes; empty when it cannot be read (a missing file included),
// so a comparison with the expected bytes fails with a readable message.
inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(PathOf(path), std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    return bytes.str();
}

// Writes the bytes as the whole file; raises when the file cannot be written.
inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A Windows path for a path of the build machine: Wine maps its root to Z:.
inline std::string HostPath(const std::string& posix)
{
    std::string path = "Z:" + posix;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

}  // namespace testsupport

// Shared pieces of the file tools' Windows-side tests: one worker run to
// its end and big gzip files, beside the helpers of tests/support.
#pragma once
#include <windows.h>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/filetools/GunzipWorker_win.h"
#include "tests/support/Files.h"
#include "tests/support/ScratchFolder_win.h"

namespace fttest {

using testsupport::FileExists;
using testsupport::HostPath;
using testsupport::ListFolder;
using testsupport::MakeFolder;
using testsupport::ReadWholeFile;
using testsupport::ScratchFolder;
using testsupport::WriteWholeFile;

// Runs a gzip worker to its end and gathers its results, and makes and measures gzip files too big
// to hold in memory. WriteBigGzip streams generated text through zlib and returns the CRC-32 of
// the uncompressed data; SizeAndCrc computes the same checksum from a file, so the two can be
// compared after unpacking. Failure to open a file, or a short write, throws std::runtime_error.
struct WorkerRun {
    int32_t code = -1;
    bool doneMark = false;
    std::string outputName;
    int64_t bytesDone = 0;
};

// Runs one gzip worker as the window does (not suspended, 1 MiB blocks) and waits for its thread.
inline WorkerRun RunGunzip(const std::string& source, const std::string& destination, int32_t blockSize = 1048576)
{
    ui::Joined<velorin::GunzipWorker> worker(source, destination, false, blockSize);
    // The results are read only once the thread has ended, so they can no longer change.
    WaitForSingleObject(worker.EndHandle(), INFINITE);
    // Fills WorkerRun by position: the order here must match the order of its fields.
    return {worker.ErrorCode(), worker.IsDone(), worker.OutputName(), worker.BytesDone()};
}

// Writes a gzip file of `size` bytes of highly compressible text (stored name
// "big.bin") without holding it in memory; returns the data's CRC-32.
inline uint32_t WriteBigGzip(const std::string& path, int64_t size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
    const auto put = [&](const void* data, size_t count) {
        DWORD written = 0;
        // The handle has no owner object, so it is closed by hand before throwing.
        if (!WriteFile(file, data, static_cast<DWORD>(count), &written, nullptr) || written != count) {
            CloseHandle(file);
            throw std::runtime_error("short write " + path);
        }
    };
    // Ten fixed bytes, with method 8 (deflate), flag 0x08 (a name follows) and a zero time, then
    // the name with its closing NUL.
    const unsigned char header[] = {0x1f, 0x8b, 8, 0x08, 0, 0, 0, 0, 0, 0x0b, 'b', 'i', 'g', '.', 'b', 'i', 'n', 0};
    put(header, sizeof(header));
    z_stream zs{};
    // The negative window size asks for raw deflate; otherwise zlib would add a wrapper of its own
    // between the hand-written header and trailer.
    deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string chunk;
    std::vector<unsigned char> out(1 << 20);
    uLong crc = crc32(0, nullptr, 0);
    for (int64_t done = 0; done < size;) {
        chunk.clear();
        while (chunk.size() < (1u << 20)) chunk += "block " + std::to_string(done) + " of the big test file\r\n";
        // The chunk holds at least 1 MiB, so take never exceeds it. A size of 2.5 MiB goes in as
        // 1048576, 1048576 and 524288 bytes, the last with Z_FINISH.
        const size_t take = static_cast<size_t>(std::min<int64_t>(size - done, 1 << 20));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(take));
        zs.next_in = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_in = static_cast<uInt>(take);
        done += static_cast<int64_t>(take);
        const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may hold more, so it is called again until space is
        // left over. Only then may the chunk be refilled, since next_in points into it.
        do {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            deflate(&zs, flush);
            put(out.data(), out.size() - zs.avail_out);
        } while (zs.avail_out == 0 || (flush == Z_FINISH && zs.avail_in > 0));
    }
    deflateEnd(&zs);
    unsigned char trailer[8];
    // Gzip stores both numbers lowest byte first: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) trailer[i] = static_cast<unsigned char>(crc >> (8 * i));
    // The format keeps the size modulo 2^32: 5 GiB is stored as 1073741824.
    for (int i = 0; i < 4; ++i) trailer[4 + i] = static_cast<unsigned char>(static_cast<uint64_t>(size) >> (8 * i));
    put(trailer, sizeof(trailer));
    CloseHandle(file);
    return static_cast<uint32_t>(crc);
}

// Size and CRC-32 of a file, read in pieces.
inline std::pair<int64_t, uint32_t> SizeAndCrc(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + path);
    std::vector<unsigned char> chunk(1 << 20);
    uLong crc = crc32(0, nullptr, 0);
    int64_t size = 0;
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so got ends the loop. An empty
    // file gives size 0 and CRC 0.
    while (ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
        crc = crc32(crc, chunk.data(), got);
        size += got;
    }
    CloseHandle(file);
    return {size, static_cast<uint32_t>(crc)};
}

}  // namespace fttest

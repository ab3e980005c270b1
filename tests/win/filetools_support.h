// Shared pieces of the file tools' Windows-side tests: a scratch folder,
// whole-file reads and writes, and one worker run to its end.
#pragma once
#include <windows.h>

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "main/filetools/GUnZipThread_win.h"

namespace fttest {

// Names of the entries of a folder (given with its trailing backslash), joined by "|".
inline std::string ListFolder(const std::string& folder)
{
    std::string names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..") names += (names.empty() ? "" : "|") + name;
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return names;
}

// A fresh folder under the temp folder, removed with its files at the end
// (read-only ones included).
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
    {
        static LONG counter = 0;
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        path_ = std::string(base) + "velorin-ft-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(InterlockedIncrement(&counter)) + "\\";
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() { Remove(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

    // Names of the entries in the folder, joined by "|".
    std::string Listing() const;

private:
    static void Remove(const std::string& folder)
    {
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = data.cFileName;
                if (name == "." || name == "..") continue;
                const std::string path = folder + name;
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    Remove(path + "\\");
                } else {
                    DeleteFileA(path.c_str());
                }
            } while (FindNextFileA(find, &data));
            FindClose(find);
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::string path_;
};

inline std::string ScratchFolder::Listing() const
{
    return ListFolder(path_);
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != bytes.size()) throw std::runtime_error("short write " + path);
}

inline bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline std::string ReadWholeFile(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read " + path);
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// A Windows path from a POSIX one of the build machine (Wine maps / to Z:).
inline std::string HostPath(const std::string& posix)
{
    std::string path = "Z:" + posix;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

struct WorkerRun {
    int32_t code = -1;
    bool doneMark = false;
    std::string outputName;
    int64_t bytesDone = 0;
};

// Runs one gzip worker as the window does (not suspended, 1 MiB blocks) and waits for its thread.
inline WorkerRun RunGunzip(const std::string& source, const std::string& destination, int32_t blockSize = 1048576)
{
    velorin::TGUnZipThread worker(source, destination, false, blockSize, velorin::ThreadPriority::Normal);
    WaitForSingleObject(worker.ThreadHandle(), INFINITE);
    return {worker.ErrorCode, worker.IsTerminated(), worker.OutputName(), worker.BytesDone};
}

// Writes a gzip file of `size` bytes of highly compressible text (stored name
// "big.bin") without holding it in memory; returns the data's CRC-32.
inline uint32_t WriteBigGzip(const std::string& path, int64_t size)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + path);
    const auto put = [&](const void* data, size_t count) {
        DWORD written = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(count), &written, nullptr) || written != count) {
            CloseHandle(file);
            throw std::runtime_error("short write " + path);
        }
    };
    const unsigned char header[] = {0x1f, 0x8b, 8, 0x08, 0, 0, 0, 0, 0, 0x0b, 'b', 'i', 'g', '.', 'b', 'i', 'n', 0};
    put(header, sizeof(header));
    z_stream zs{};
    deflateInit2(&zs, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string chunk;
    std::vector<unsigned char> out(1 << 20);
    uLong crc = crc32(0, nullptr, 0);
    for (int64_t done = 0; done < size;) {
        chunk.clear();
        while (chunk.size() < (1u << 20)) chunk += "block " + std::to_string(done) + " of the big test file\r\n";
        const size_t take = static_cast<size_t>(std::min<int64_t>(size - done, 1 << 20));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(take));
        zs.next_in = reinterpret_cast<Bytef*>(chunk.data());
        zs.avail_in = static_cast<uInt>(take);
        done += static_cast<int64_t>(take);
        const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = out.data();
            zs.avail_out = static_cast<uInt>(out.size());
            deflate(&zs, flush);
            put(out.data(), out.size() - zs.avail_out);
        } while (zs.avail_out == 0 || (flush == Z_FINISH && zs.avail_in > 0));
    }
    deflateEnd(&zs);
    unsigned char trailer[8];
    for (int i = 0; i < 4; ++i) trailer[i] = static_cast<unsigned char>(crc >> (8 * i));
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
    while (ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0) {
        crc = crc32(crc, chunk.data(), got);
        size += got;
    }
    CloseHandle(file);
    return {size, static_cast<uint32_t>(crc)};
}

}  // namespace fttest

// A file opened through a Win32 handle, usable as either end of a byte copy.
#pragma once
#include <windows.h>

#include <string>

#include "main/filetools/ByteStream.h"
#include "toolkit/Error.h"
#include "toolkit/Handles_win.h"

namespace velorin {

// Raised when a file stream cannot be opened, created or closed.
class FileStreamError : public ui::Error {
public:
    using ui::Error::Error;
};

class FileStream : public ByteSource, public ByteSink {
public:
    // Read-only; other processes keep read and write access.
    static FileStream OpenRead(const std::string& path);
    // Creates the file or truncates it, shared with nobody.
    static FileStream Create(const std::string& path);

    FileStream(FileStream&& other) noexcept = default;
    FileStream& operator=(FileStream&&) = delete;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    size_t Read(void* data, size_t count) override;
    size_t Write(const void* data, size_t count) override;
    int64_t Position() const override;
    void Seek(int64_t position) override;
    int64_t Size() const override;

    // Closes the handle; raises FileStreamError when the system refuses.
    void Close();
    HANDLE Handle() const { return handle_.Get(); }
    const std::string& Path() const { return path_; }

private:
    FileStream(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    ui::FileHandle handle_;
    std::string path_;
};

}  // namespace velorin

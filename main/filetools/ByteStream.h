// The two ends of a byte copy, so the gzip logic runs on files (Windows) and
// on memory (unit tests, fuzzers) alike.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velorin {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to `count` bytes; fewer only at the end. Raises on a read error.
    virtual size_t Read(void* data, size_t count) = 0;
    virtual int64_t Position() const = 0;
    // Absolute position; a position past the end is allowed and reads nothing.
    virtual void Seek(int64_t position) = 0;
    virtual int64_t Size() const = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Returns how many bytes were taken; fewer than `count` means the medium is full or failed.
    virtual size_t Write(const void* data, size_t count) = 0;
};

// A source over bytes held in memory (not owned).
class MemorySource : public ByteSource {
public:
    MemorySource(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    explicit MemorySource(const std::string& bytes) : MemorySource(bytes.data(), bytes.size()) {}

    size_t Read(void* data, size_t count) override;
    int64_t Position() const override { return position_; }
    void Seek(int64_t position) override;
    int64_t Size() const override { return static_cast<int64_t>(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    int64_t position_ = 0;
};

// A sink that appends to a string.
class StringSink : public ByteSink {
public:
    size_t Write(const void* data, size_t count) override;
    std::string bytes;
};

}  // namespace velorin

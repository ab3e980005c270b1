/*
 * Copies bytes out of a caller's buffer from a moving position, and gathers written bytes in a
 * string.
 */
#include "main/filetools/ByteStream.h"

#include <cstring>
#include <stdexcept>

namespace velorin {

size_t MemorySource::Read(void* data, size_t count)
{
    // Keeps the subtraction below from wrapping after a Seek past the end. With size 10 and
    // position 8, asking for 5 reads 2.
    if (position_ >= static_cast<int64_t>(size_) || count == 0) return 0;
    const size_t available = size_ - static_cast<size_t>(position_);
    const size_t n = count < available ? count : available;
    std::memcpy(data, data_ + position_, n);
    position_ += static_cast<int64_t>(n);
    return n;
}

void MemorySource::Seek(int64_t position)
{
    if (position < 0) throw std::out_of_range("Seek before the start of the stream");
    position_ = position;
}

size_t StringSink::Write(const void* data, size_t count)
{
    bytes.append(static_cast<const char*>(data), count);
    return count;
}

}  // namespace velorin

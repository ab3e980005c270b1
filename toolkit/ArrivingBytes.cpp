/*
 * Hands bytes from a transfer's thread to a reader through one mutex and one condition. Begin,
 * Grew, End and Stop change the state under the lock and wake the waiters; Length, Read and Whole
 * sleep until their own condition holds, then look at how the wait ended. A stop or a failed end
 * outranks bytes that have already come.
 */
#include "toolkit/ArrivingBytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ui {

void ArrivingBytes::Begin(const char* bytes, size_t length)
{
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (ended_ || length_) return;
        bytes_ = bytes;
        length_ = length;
        changed_.notify_all();
    }
    // Called with the lock released, so the callback may itself use this object; the mutex is not
    // recursive.
    if (begun_) begun_();
}

void ArrivingBytes::Grew(size_t count)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (ended_) return;
    count_ = length_ ? std::min(count, *length_) : count;
    changed_.notify_all();
}

void ArrivingBytes::End(bool whole, const char* bytes, size_t length)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (ended_) return;
    ended_ = true;
    whole_ = whole;
    if (whole) {
        bytes_ = bytes;
        length_ = length;
        count_ = length;
    } else {
        bytes_ = nullptr;
    }
    changed_.notify_all();
}

bool ArrivingBytes::Ready(size_t end) const
{
    // The wanted end is cut to the length: of 100 bytes, a read up to 130 is ready at 100.
    return stopped_ || ended_ || (length_ && count_ >= std::min(end, *length_));
}

std::optional<size_t> ArrivingBytes::Length()
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return stopped_ || ended_ || length_.has_value(); });
    if (stopped_ || (ended_ && !whole_)) return std::nullopt;
    return length_;
}

std::optional<size_t> ArrivingBytes::Read(size_t offset, char* into, size_t count)
{
    std::unique_lock<std::mutex> hold(lock_);
    // A sum that wrapped round would be small and look as if it had already come.
    const size_t end = count > SIZE_MAX - offset ? SIZE_MAX : offset + count;
    changed_.wait(hold, [&] { return Ready(end); });
    if (stopped_ || (ended_ && !whole_)) return std::nullopt;
    // Set by now: past the check above, either Begin gave the length or a whole End did.
    const size_t length = *length_;
    if (offset >= length) return 0;
    const size_t copied = std::min(count, length - offset);
    std::memcpy(into, bytes_ + offset, copied);
    return copied;
}

std::optional<std::string_view> ArrivingBytes::Whole()
{
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return stopped_ || ended_; });
    if (stopped_ || !whole_) return std::nullopt;
    return std::string_view(bytes_, *length_);
}

std::optional<std::string_view> ArrivingBytes::WholeNow()
{
    std::lock_guard<std::mutex> hold(lock_);
    if (stopped_ || !ended_ || !whole_) return std::nullopt;
    return std::string_view(bytes_, *length_);
}

void ArrivingBytes::Stop()
{
    std::lock_guard<std::mutex> hold(lock_);
    stopped_ = true;
    changed_.notify_all();
}

}  // namespace ui

// Bytes that one thread receives while another reads them: a picture is
// decoded while its transfer still runs. The transfer says where the bytes
// go and how many there will be, how many have come after each read, and
// how it ended; the reader copies them out, waiting for those that have not
// come yet. Every copy is made under the lock that the transfer's end takes,
// so a transfer that fails may free its bytes as soon as it has said so.
// Portable: a mutex and a condition.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

namespace ui {

class ArrivingBytes {
public:
    ArrivingBytes() = default;
    ArrivingBytes(const ArrivingBytes&) = delete;
    ArrivingBytes& operator=(const ArrivingBytes&) = delete;

    // ---- the transfer's side ----
    // Called once Begin has placed the bytes, on the transfer's thread: a
    // reader may be started then. Set before the transfer begins.
    void OnBegin(std::function<void()> begun) { begun_ = std::move(begun); }
    // The bytes will be at `bytes`, `length` of them, which stay where they
    // are until End. Later calls change nothing.
    void Begin(const char* bytes, size_t length);
    // `count` bytes from the start have come.
    void Grew(size_t count);
    // The transfer is over. Whole: all `length` bytes are at `bytes` (which
    // may differ from Begin's), where they stay until the reader is done
    // with them. Otherwise the bytes may go as soon as this returns. Only
    // the first call counts.
    void End(bool whole, const char* bytes = nullptr, size_t length = 0);

    // ---- the reader's side ----
    // The whole's length, once known; nothing when the transfer failed or
    // the reader was stopped before.
    std::optional<size_t> Length();
    // Copies up to `count` bytes from `offset` into `into`, waiting until
    // they have come: fewer only where the whole ends (0 from its end on).
    // Nothing when the transfer failed or the reader was stopped.
    std::optional<size_t> Read(size_t offset, char* into, size_t count);
    // The whole, once the transfer has ended with it (waiting until then);
    // nothing when it failed or the reader was stopped. The bytes stay until
    // the reader is done.
    std::optional<std::string_view> Whole();
    // The whole if the transfer has already ended with it; nothing otherwise.
    std::optional<std::string_view> WholeNow();
    // Ends every wait of the reader, now and later, without bytes: the work
    // on them is no longer wanted.
    void Stop();

private:
    // True once the wait of the reader is over for `offset` + `count`.
    bool Ready(size_t end) const;

    std::function<void()> begun_;
    std::mutex lock_;
    std::condition_variable changed_;
    const char* bytes_ = nullptr;
    std::optional<size_t> length_;
    size_t count_ = 0;
    bool ended_ = false;
    bool whole_ = false;
    bool stopped_ = false;
};

}  // namespace ui

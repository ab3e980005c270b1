// Bytes read on one thread while another receives them: a read waits for
// what it asks for, gets fewer only at the end of the whole, and nothing once
// the transfer has failed or the reader was stopped, which also ends a wait.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "toolkit/ArrivingBytes.h"

namespace {

using ui::ArrivingBytes;

// A reader on a thread of its own: what its one Read gave.
std::future<std::optional<size_t>> ReadLater(ArrivingBytes& bytes, size_t offset, char* into, size_t count)
{
    return std::async(std::launch::async, [&bytes, offset, into, count] { return bytes.Read(offset, into, count); });
}

// Whether a reader's answer is still awaited after a moment.
bool StillWaiting(const std::future<std::optional<size_t>>& answer)
{
    return answer.wait_for(std::chrono::milliseconds(50)) == std::future_status::timeout;
}

TEST(ArrivingBytes, AReadWaitsForItsBytesAndGetsFewerOnlyAtTheEnd)
{
    const std::string body = "0123456789abcdefghij";
    std::string received;
    received.reserve(body.size());
    ArrivingBytes bytes;
    bytes.Begin(received.data(), body.size());
    ASSERT_EQ(bytes.Length(), body.size());

    char into[8] = {};
    auto answer = ReadLater(bytes, 4, into, 8);
    received += body.substr(0, 10);
    bytes.Grew(received.size());
    EXPECT_TRUE(StillWaiting(answer)) << "12 bytes asked, 10 came";
    received += body.substr(10, 2);
    bytes.Grew(received.size());
    ASSERT_EQ(answer.get(), size_t(8));
    EXPECT_EQ(std::string(into, 8), "456789ab");

    received += body.substr(12);
    bytes.Grew(received.size());
    bytes.End(true, received.data(), received.size());
    char tail[8] = {};
    EXPECT_EQ(bytes.Read(16, tail, 8), size_t(4));
    EXPECT_EQ(std::string(tail, 4), "ghij");
    EXPECT_EQ(bytes.Read(20, tail, 8), size_t(0));
    EXPECT_EQ(bytes.Read(99, tail, 8), size_t(0));
    ASSERT_TRUE(bytes.WholeNow());
    EXPECT_EQ(*bytes.Whole(), body);
}

// A body of unknown length is read once it has all come; one that fails
// ends every wait without a byte, even for bytes that had come before.
TEST(ArrivingBytes, TheEndOfTheTransferEndsEveryWait)
{
    {
        SCOPED_TRACE("whole, of a length known only at the end");
        ArrivingBytes bytes;
        auto length = std::async(std::launch::async, [&] { return bytes.Length(); });
        auto whole = std::async(std::launch::async, [&] { return bytes.Whole(); });
        EXPECT_EQ(length.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        EXPECT_FALSE(bytes.WholeNow());
        const std::string body = "all of it";
        bytes.End(true, body.data(), body.size());
        EXPECT_EQ(length.get(), body.size());
        EXPECT_EQ(whole.get(), std::optional<std::string_view>(body));
    }
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "the reader stopped" : "the transfer failed");
        std::string received = "0123";
        ArrivingBytes bytes;
        bytes.Begin(received.data(), 100);
        bytes.Grew(received.size());
        char into[50] = {};
        auto answer = ReadLater(bytes, 0, into, 50);
        auto whole = std::async(std::launch::async, [&] { return bytes.Whole(); });
        EXPECT_TRUE(StillWaiting(answer));
        if (stopped)
            bytes.Stop();
        else
            bytes.End(false);
        EXPECT_EQ(answer.get(), std::nullopt);
        EXPECT_EQ(whole.get(), std::nullopt);
        // Once it has said so, the transfer may let its bytes go.
        received.assign(received.size(), '\0');
        EXPECT_EQ(bytes.Read(0, into, 2), std::nullopt);
        EXPECT_EQ(bytes.Length(), std::nullopt);
        EXPECT_FALSE(bytes.WholeNow());
    }
}

TEST(ArrivingBytes, TheReaderMayStartOnceTheBytesArePlaced)
{
    ArrivingBytes bytes;
    int begun = 0;
    bytes.OnBegin([&] { ++begun; });
    std::string received = "abc";
    bytes.Begin(received.data(), 3);
    bytes.Begin(received.data(), 3);
    EXPECT_EQ(begun, 1);
    // Only the first end counts.
    bytes.End(true, received.data(), 3);
    bytes.End(false);
    EXPECT_TRUE(bytes.WholeNow());
}

}  // namespace

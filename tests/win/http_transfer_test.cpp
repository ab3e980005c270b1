// The update's HTTP client against the local test server: what it accepts,
// what it refuses, what it sends, how promptly a cancel ends a transfer that
// a silent server holds, and the window thread's form of it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "driver/Clock_win.h"
#include "driver/HttpServer_win.h"
#include "main/net/FetchWorker_win.h"
#include "main/net/HttpTransfer_win.h"
#include "tests/unit/gzip_builder.h"
#include "tests/win/window_support.h"

namespace velorin {
namespace {

using Response = e2e::HttpServer::Response;

// Every byte value, over several of the client's read pieces.
std::string BinaryBody()
{
    std::string body;
    for (int i = 0; i < 300000; ++i) body += char((i * 7 + i / 256) & 0xFF);
    return body;
}

std::string GzipBody()
{
    gztest::Member member;
    member.data = "compressed on the server, kept compressed by the client";
    member.name = "Velorin.new";
    return member.Bytes();
}

Response Plain(const std::string& body, int status = 200)
{
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

class HttpTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_.Respond("/body", Plain(binary_));
        server_.Respond("/empty", Plain(""));
        server_.Respond("/server-error", Plain("<html>broken</html>", 500));
        server_.Redirect("/moved", server_.Url("/body"));
        Response gzip = Plain(GzipBody());
        gzip.headers = {"Content-Encoding: gzip"};
        server_.Respond("/gzip", gzip);
        Response unsized = Plain(binary_);
        unsized.sendLength = false;  // the end of the body is the close
        server_.Respond("/unsized", unsized);
        Response chunked = Plain(binary_);
        chunked.chunked = true;
        server_.Respond("/chunked", chunked);
        Response cut = Plain(std::string(1000, 'c'));
        cut.declaredLength = 5000;  // then the server closes
        server_.Respond("/cut", cut);
        // Cut where the client has long been reading ahead of what came.
        Response cutLate = Plain(binary_.substr(0, 200000));
        cutLate.declaredLength = int64_t(binary_.size());
        server_.Respond("/cut-late", cutLate);
        Response silent;
        silent.answer = false;
        silent.holdOpen = true;
        server_.Respond("/silent", silent);
    }

    // Waits until the server has received a request for `path`.
    void WaitForRequest(const std::string& path)
    {
        for (;;) {
            for (const std::string& requested : server_.Paths())
                if (requested == path) return;
            Sleep(5);
        }
    }

    e2e::HttpServer server_;
    const std::string binary_ = BinaryBody();
};

TEST_F(HttpTransferTest, AcceptsWholeTwoHundredBodiesAndRefusesTheRest)
{
    std::string unreachable;
    {
        e2e::HttpServer gone;
        unreachable = gone.Url("/x");
    }
    const struct {
        const char* name;
        std::string url;
        size_t limit;
        bool ok;
        std::string body;
    } cases[] = {
        {"200, byte for byte", server_.Url("/body"), 1 << 20, true, binary_},
        {"200, exactly at the limit", server_.Url("/body"), binary_.size(), true, binary_},
        {"200, empty", server_.Url("/empty"), 10, true, ""},
        {"gzip bytes stay as sent", server_.Url("/gzip"), 1 << 20, true, GzipBody()},
        {"no declared length, to the close", server_.Url("/unsized"), 1 << 20, true, binary_},
        {"chunked", server_.Url("/chunked"), 1 << 20, true, binary_},
        {"chunked, exactly at the limit", server_.Url("/chunked"), binary_.size(), true, binary_},
        {"chunked, beyond the limit", server_.Url("/chunked"), binary_.size() - 1, false, ""},
        {"404", server_.Url("/missing"), 1 << 20, false, ""},
        {"500", server_.Url("/server-error"), 1 << 20, false, ""},
        {"302 is not followed", server_.Url("/moved"), 1 << 20, false, ""},
        {"declared beyond the limit", server_.Url("/body"), binary_.size() - 1, false, ""},
        {"read beyond the limit", server_.Url("/unsized"), binary_.size() - 1, false, ""},
        {"shorter than declared", server_.Url("/cut"), 1 << 20, false, ""},
        {"shorter than declared, after 200 KB", server_.Url("/cut-late"), 1 << 20, false, ""},
        {"nothing listening", unreachable, 1 << 20, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.ClearLog();
        HttpTransfer transfer;
        std::string body = "left from before";
        EXPECT_EQ(transfer.Get(c.url, c.limit, body), c.ok);
        EXPECT_TRUE(body == c.body) << "body of " << body.size() << " bytes";
    }
    server_.ClearLog();
    HttpTransfer transfer;
    std::string body;
    transfer.Get(server_.Url("/moved"), 1 << 20, body);
    EXPECT_EQ(server_.Paths(), std::vector<std::string>{"/moved"}) << "the redirect was followed";
}

TEST_F(HttpTransferTest, OnlyPlainHttpAddressesAreRequested)
{
    const std::string port = std::to_string(server_.Port());
    for (const std::string& url : {"https://127.0.0.1:" + port + "/body", "ftp://127.0.0.1:" + port + "/body",
                                   "127.0.0.1:" + port + "/body", std::string("http://127.0.0.1:99999/body")}) {
        SCOPED_TRACE(url);
        HttpTransfer transfer;
        std::string body = "left from before";
        EXPECT_FALSE(transfer.Get(url, 1 << 20, body));
        EXPECT_EQ(body, "");
    }
    EXPECT_TRUE(server_.Requests().empty()) << "something reached the server";
}

TEST_F(HttpTransferTest, SendsTheExpectedRequest)
{
    server_.Respond("/body?v=1", Plain("with a query"));
    HttpTransfer transfer;
    std::string body;
    ASSERT_TRUE(transfer.Get(server_.Url("/body?v=1"), 1 << 20, body));
    EXPECT_EQ(body, "with a query");
    const std::vector<std::string> requests = server_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& head = requests[0];
    EXPECT_EQ(head.rfind("GET /body?v=1 HTTP/1.1\r\n", 0), 0u) << head;
    EXPECT_NE(head.find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nAccept: text/html, */*\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\nHost: 127.0.0.1:" + std::to_string(server_.Port()) + "\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.find("Accept-Encoding"), std::string::npos) << "the client asked for compression: " << head;
}

// A server that has sent the head and 8 KiB of a body of 256 KiB, then
// trickles a kilobyte every tenth of a second or goes silent, with the
// body's length, in chunks or with neither.
struct Misbehaviour {
    const char* name;
    bool chunked, sendLength, silent;
};
const Misbehaviour kMisbehaviours[] = {
    {"length, trickling", false, true, false},   {"length, silent", false, true, true},
    {"chunked, trickling", true, false, false},  {"chunked, silent", true, false, true},
    {"neither, trickling", false, false, false}, {"neither, silent", false, false, true},
};

Response Misbehaving(const Misbehaviour& m, const std::string& body)
{
    Response response = Plain(body);
    response.chunked = m.chunked;
    response.sendLength = m.sendLength;
    response.dripAfter = 8 * 1024;
    response.dripStep = 1024;
    response.dripEveryMs = m.silent ? 600000 : 100;
    return response;
}

// However the server frames the body and however it behaves, a cancel from
// another thread ends the transfer at once: it never waits for the server's
// next bytes, nor for the library's time-out.
TEST_F(HttpTransferTest, CancelEndsATransferAtOnceWhateverTheFramingAndTheServer)
{
    std::vector<std::pair<std::string, Response>> routes;
    for (const Misbehaviour& m : kMisbehaviours)
        routes.emplace_back(m.name, Misbehaving(m, binary_.substr(0, 256 * 1024)));
    Response noHead;
    noHead.answer = false;
    noHead.holdOpen = true;
    routes.emplace_back("no head", noHead);
    for (const auto& [name, response] : routes) {
        SCOPED_TRACE(name);
        server_.Respond("/misbehaving", response);
        HttpTransfer transfer;
        std::atomic<double> cancelledAt{0};
        std::thread canceller([&] {
            WaitForRequest("/misbehaving");
            Sleep(300);  // let the client settle into its wait
            cancelledAt = e2e::NowMs();
            transfer.Cancel();
        });
        std::string body;
        const bool ok = transfer.Get(server_.Url("/misbehaving"), 1 << 20, body);
        const double returned = e2e::NowMs() - cancelledAt;
        canceller.join();
        std::printf("%-20s cancel to return: %4.0f ms\n", name.c_str(), returned);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(body.empty()) << body.size() << " bytes";
        // The server's next bytes are a tenth of a second away at best, the
        // time-out 30 s: a second is room enough for a slow machine.
        EXPECT_LT(returned, 1000.0);
        server_.ClearLog();
    }
    // A cancelled transfer stays cancelled.
    HttpTransfer transfer;
    transfer.Cancel();
    std::string body;
    EXPECT_FALSE(transfer.Get(server_.Url("/body"), 1 << 20, body));
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(HttpTransferTest, FetchWithMessagesKeepsTheWindowAnswering)
{
    Response late = Plain(binary_);
    late.delayMs = 800;
    server_.Respond("/late", late);
    wintest::ProbeWindow window;
    wintest::Pinger pinger(window.Handle());
    std::string body;
    window.inside = true;
    const bool ok = FetchWithMessages(server_.Url("/late"), 1 << 20, body) == ui::WorkEnd::Done;
    window.inside = false;
    pinger.Stop();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(body == binary_);
    EXPECT_GT(window.answeredInside.load(), 0);
    EXPECT_EQ(pinger.Answered(), pinger.Sent());

    EXPECT_EQ(FetchWithMessages(server_.Url("/missing"), 1 << 20, body), ui::WorkEnd::Failed);
    EXPECT_EQ(body, "");
}

// A watch as the busy panel is one: it records what it is shown, and stops
// the work once `stopAt` bytes have come (0: never).
class RecordingWatch : public ui::ProgressWatch {
public:
    std::uint64_t stopAt = 0;
    int begun = 0, ended = 0;
    bool stoppable = false;
    std::vector<std::uint64_t> seen;
    std::optional<std::uint64_t> total;
    DWORD stoppedAt = 0;

    void Begin(const ui::WorkProgress& progress, std::function<void()> stop) override
    {
        ++begun;
        progress_ = &progress;
        stop_ = std::move(stop);
        stoppable = bool(stop_);
    }
    void Update() override
    {
        seen.push_back(progress_->done);
        total = progress_->Total();
        if (stopAt && progress_->done >= stopAt && stop_) {
            stoppedAt = GetTickCount();
            const auto stop = stop_;
            stop_ = nullptr;
            stop();
        }
    }
    void End() override
    {
        ++ended;
        seen.push_back(progress_->done);
    }

private:
    const ui::WorkProgress* progress_ = nullptr;
    std::function<void()> stop_;
};

// The body arrives in known steps: the watch sees the count grow, step by
// step, to the whole, with the whole known when the server declares it.
TEST_F(HttpTransferTest, AWatchedFetchShowsTheCountGrowToTheWhole)
{
    const std::string body = binary_.substr(0, 64 * 1024);
    for (bool declared : {true, false}) {
        SCOPED_TRACE(declared ? "length declared" : "no length");
        Response dripping = Plain(body);
        dripping.sendLength = declared;
        dripping.dripEveryMs = 150;
        dripping.dripStep = 8 * 1024;
        server_.Respond("/dripping", dripping);
        RecordingWatch watch;
        std::string received;
        EXPECT_EQ(FetchWithMessages(server_.Url("/dripping"), 1 << 20, received, kWebProfile, 0, &watch),
                  ui::WorkEnd::Done);
        EXPECT_TRUE(received == body);
        EXPECT_EQ(watch.begun, 1);
        EXPECT_EQ(watch.ended, 1);
        EXPECT_TRUE(watch.stoppable);
        EXPECT_EQ(watch.total, declared ? std::optional<std::uint64_t>(body.size()) : std::nullopt);
        ASSERT_FALSE(watch.seen.empty());
        EXPECT_TRUE(std::is_sorted(watch.seen.begin(), watch.seen.end()));
        EXPECT_EQ(watch.seen.back(), body.size());
        // Eight steps a seventh of a second apart, seen about ten times a second.
        const std::set<std::uint64_t> distinct(watch.seen.begin(), watch.seen.end());
        EXPECT_GE(distinct.size(), 4u);
    }
}

// Stopping a watched fetch cancels the transfer at once: it ends Cancelled
// with nothing received, however much the server still has to send.
TEST_F(HttpTransferTest, AWatchedFetchTheWatchStopsEndsCancelled)
{
    Response dripping = Plain(binary_.substr(0, 64 * 1024));
    dripping.dripEveryMs = 200;
    dripping.dripStep = 4 * 1024;
    server_.Respond("/dripping", dripping);
    RecordingWatch watch;
    watch.stopAt = 8 * 1024;
    std::string received = "left from before";
    EXPECT_EQ(FetchWithMessages(server_.Url("/dripping"), 1 << 20, received, kWebProfile, 0, &watch),
              ui::WorkEnd::Cancelled);
    const DWORD ended = GetTickCount();
    ASSERT_NE(watch.stoppedAt, 0u);
    std::printf("from the stop to the fetch's end: %lu ms\n", static_cast<unsigned long>(ended - watch.stoppedAt));
    // Far less than the 3 s the rest of the body would take; not a speed check.
    EXPECT_LT(ended - watch.stoppedAt, 2500u);
    EXPECT_EQ(received, "");
    EXPECT_EQ(watch.ended, 1);
}

TEST_F(HttpTransferTest, ClosingTheProgramCancelsTheFetchAndAbandonsIt)
{
    EXPECT_EXIT(
        {
            wintest::ChildChecks checks;
            wintest::MainWindow window;
            std::atomic<DWORD> closedAt{0};
            window.CloseWhen([&] {
                for (const std::string& path : server_.Paths()) {
                    if (path != "/silent") continue;
                    closedAt = GetTickCount();
                    return true;
                }
                return false;
            });
            std::string body = "left from before";
            try {
                FetchWithMessages(server_.Url("/silent"), 1 << 20, body);
                checks.Expect(false, "the fetch returned");
            } catch (const ui::Abandoned&) {
                checks.Expect(GetTickCount() - closedAt < 1000, "the transfer outlived the close by a second");
                checks.Expect(window.closeHandlerRan, "the close handler had not run");
            }
            checks.Expect(body.empty(), "the body was not emptied");
            checks.Exit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace velorin

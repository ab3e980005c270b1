// A small HTTP/1.1 server on 127.0.0.1 for end-to-end tests: serves fixed
// bodies by path, answers 404 to the rest, and logs every request. A body
// goes with its length, in chunks, or with neither (it ends at the close). A
// route can also misbehave the ways a client must survive: answer late,
// declare more than it sends, trickle, go silent in the middle of a body, or
// accept a request and never answer.
#pragma once
#include <winsock2.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

class HttpServer {
public:
    struct Response {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body;
        std::string location;              // for redirects
        std::vector<std::string> headers;  // further header lines, "Name: value"
        bool sendLength = true;            // false: no Content-Length, the end of the body is the close
        // "Transfer-Encoding: chunked" and no Content-Length: the body goes in
        // chunks (one per drip step when dripping), then the last, empty one.
        bool chunked = false;
        int64_t declaredLength = -1;  // the Content-Length sent when not -1 (else the body's size)
        DWORD delayMs = 0;            // waits this long before answering
        bool answer = true;           // false: reads the request and sends nothing
        bool holdOpen = false;        // keeps the connection open after sending, until the server goes
        // When not 0: the head and the first `dripAfter` bytes of the body at
        // once, then the rest `dripStep` bytes at a time, this many
        // milliseconds apart, on a connection of its own, so the server goes
        // on answering others meanwhile. A server that goes silent in the
        // middle of a body drips once every many minutes: it holds the
        // connection open until it goes.
        DWORD dripEveryMs = 0;
        size_t dripAfter = 0;
        size_t dripStep = 1;
        // When set, each drip step after the first bytes also waits (a
        // minute at most) until this answers true for the count of the
        // body's bytes sent so far, for instance once the client has shown
        // them: a test that watches the client then sees every step, however
        // slow the machine. Called on the drip's own thread.
        std::function<bool(size_t sent)> dripWhen;
    };

    // Listens on 127.0.0.1 at once, on `port`, or on an ephemeral port when 0.
    explicit HttpServer(int port = 0);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, const std::string& body, const std::string& contentType = "text/html",
               int status = 200);
    void Redirect(const std::string& path, const std::string& location, int status = 302);
    void Respond(const std::string& path, const Response& response);
    // Request lines received so far ("GET /page HTTP/1.1"), in order.
    std::vector<std::string> Log() const;
    // Whole heads of the requests received so far, request line and header
    // lines, each line ending in CR LF, in order.
    std::vector<std::string> Requests() const;
    // Paths requested so far (the query included), in order.
    std::vector<std::string> Paths() const;
    // For each request of Log(): when its head had come in and when its whole
    // answer had been handed to the system (-1 when none was, or when it
    // drips), in milliseconds of QueryPerformanceCounter.
    struct Timing {
        double arrived = -1;
        double answered = -1;
    };
    std::vector<Timing> Timings() const;
    void ClearLog();

private:
    void Loop();
    // What becomes of a connection once its request has been answered.
    enum class Afterwards { Close, HoldOpen, HandedOver };
    Afterwards HandleClient(SOCKET client);
    void Drip(SOCKET client, std::string body, size_t sentBefore, DWORD everyMs, size_t step, bool chunked,
              const std::function<bool(size_t)>& when);

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> log_;
    std::vector<std::string> requests_;
    std::vector<Timing> timings_;
    std::vector<SOCKET> held_;        // connections kept open, closed when the server goes
    std::vector<std::thread> drips_;  // connections dripping their bodies, joined when the server goes
};

}  // namespace e2e

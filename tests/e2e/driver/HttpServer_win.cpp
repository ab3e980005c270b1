/*
 * Answers HTTP requests from a table of routes on one loop thread, which takes connections one
 * after another. For each connection it reads the request head, logs it, copies the route's
 * response under the mutex and sends it without the lock. The outcome tells the loop whether to
 * close the socket, keep it until the server goes, or leave it to a drip thread. The mutex guards
 * the routes and the three request lists, which tests read and change while the loop runs. An
 * atomic stop flag ends the loop and the drips, and the destructor joins them before it closes the
 * held sockets.
 */
#include "driver/HttpServer_win.h"

#include "driver/Clock_win.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace e2e {

namespace {

struct WinsockSession {
    WinsockSession()
    {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
    ~WinsockSession() { WSACleanup(); }
};

// A status not listed gets the neutral word "Status", so a route can use any number.
const char* Reason(int status)
{
    switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// One chunk of a chunked body: its size in hex, the bytes, CR LF. An empty
// piece makes the last chunk, which ends the body.
std::string Chunk(const std::string& piece)
{
    // A chunk of size 0 ends a chunked body, so a caller must not pass an empty piece in the
    // middle of one.
    if (piece.empty()) return "0\r\n\r\n";
    // Room for 16 hex digits, CR LF and the closing zero. A piece of 16384 bytes gives "4000" as
    // its size line.
    char size[20];
    std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
    return size + piece + "\r\n";
}

// A whole body in chunks of 16 KiB, with the last chunk.
std::string Chunked(const std::string& body)
{
    constexpr size_t kPiece = 16 * 1024;
    std::string framed;
    // A body of 40000 bytes goes as chunks of 16384, 16384 and 7232 bytes. An empty body skips the
    // loop and is the last chunk alone.
    for (size_t at = 0; at < body.size(); at += kPiece) framed += Chunk(body.substr(at, kPiece));
    return framed + Chunk("");
}

// Returns false as soon as the connection fails, when part of the bytes may already have gone out.
bool SendAll(SOCKET s, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        // At most 1 MiB per call, which keeps the length within an int. send may take fewer bytes
        // than offered, so the loop goes on from the count it returns.
        const int chunk = int(std::min<size_t>(bytes.size() - sent, 1 << 20));
        const int n = send(s, bytes.data() + sent, chunk, 0);
        if (n <= 0) return false;
        sent += size_t(n);
    }
    return true;
}

}  // namespace

HttpServer::HttpServer(int port)
{
    // Shared by all servers of the process: Winsock starts with the first one, before its first
    // socket call, and is cleaned up at process exit.
    static WinsockSession session;
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener_ == INVALID_SOCKET) throw std::runtime_error("socket failed");
    if (port != 0) {
        // A fixed port is taken again by the next test while the last one's
        // connections still linger on it.
        const BOOL reuse = TRUE;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&reuse), sizeof(reuse));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(u_short(port));
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, 16) != 0)
        throw std::runtime_error("bind/listen failed");
    int length = sizeof(address);
    // With port 0 the system picks the port at bind, so the real number is read back for Port()
    // and Url().
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, because the loop uses the listening socket at once. Clients can connect as
    // soon as the constructor returns, since the socket already listens.
    thread_ = std::thread([this] { Loop(); });
}

HttpServer::~HttpServer()
{
    // Set before the socket is closed, so that the loop takes the failing accept as the end and
    // not as an error to retry. The loop thread is joined first, because it alone adds to drips_
    // and held_; after that both lists stand still.
    stopping_ = true;
    closesocket(listener_);
    if (thread_.joinable()) thread_.join();
    for (std::thread& drip : drips_) drip.join();
    for (SOCKET held : held_) closesocket(held);
}

std::string HttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void HttpServer::Serve(const std::string& path, const std::string& body, const std::string& contentType, int status)
{
    Response response;
    response.status = status;
    response.contentType = contentType;
    response.body = body;
    Respond(path, response);
}

void HttpServer::Redirect(const std::string& path, const std::string& location, int status)
{
    Response response;
    response.status = status;
    response.contentType = "text/html";
    response.location = location;
    Respond(path, response);
}

void HttpServer::Respond(const std::string& path, const Response& response)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an earlier route for the same path. A request already being answered keeps the copy
    // it took.
    routes_[path] = response;
}

std::vector<std::string> HttpServer::Log() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::vector<std::string> HttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> HttpServer::Paths() const
{
    std::vector<std::string> paths;
    // Log() takes the mutex itself and returns a copy. Holding the mutex here as well would
    // deadlock, as it is not recursive.
    for (const std::string& line : Log()) {
        const size_t a = line.find(' ');
        const size_t b = line.find(' ', a + 1);
        // For "GET /page HTTP/1.1" the blanks are at 3 and 9, so 5 characters from position 4 give
        // "/page".
        paths.push_back(line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1));
    }
    return paths;
}

std::vector<HttpServer::Timing> HttpServer::Timings() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return timings_;
}

void HttpServer::ClearLog()
{
    // The three lists are emptied under one lock, so that the same index keeps meaning the same
    // request in each. The routes stay.
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
    requests_.clear();
    timings_.clear();
}

void HttpServer::Loop()
{
    while (!stopping_) {
        SOCKET client = accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) {
            if (stopping_) break;
            continue;
        }
        // The answer is made on this thread, so a route's delay also holds up the connections
        // waiting behind it. Only dripping bodies leave the thread.
        switch (HandleClient(client)) {
            case Afterwards::Close:
                closesocket(client);
                break;
            case Afterwards::HoldOpen:
                held_.push_back(client);  // touched by this thread only, and by the destructor after the join
                break;
            case Afterwards::HandedOver:
                break;
        }
    }
}

HttpServer::Afterwards HttpServer::HandleClient(SOCKET client)
{
    DWORD timeout = 10000;
    // A client that connects and stays silent fails the recv after 10 seconds instead of blocking
    // the loop for good.
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof(timeout));
    // One request per connection: the reply says "Connection: close".
    std::string request;
    char buffer[4096];
    // The head may come in several pieces, so the blank line that ends it is looked for in
    // everything received so far. A client that closes or times out before that is dropped without
    // a log entry.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        const int n = recv(client, buffer, sizeof(buffer), 0);
        if (n <= 0) return Afterwards::Close;
        request.append(buffer, size_t(n));
    }
    const double arrived = NowMs();
    const std::string line = request.substr(0, request.find("\r\n"));
    const size_t a = line.find(' ');
    const size_t b = line.find(' ', a + 1);
    const std::string method = line.substr(0, a);
    const std::string path = line.substr(a + 1, b - a - 1);
    size_t entry = 0;  // of this request in timings_
    Response response;
    response.status = 404;
    response.contentType = "text/html";
    response.body = "<html><body>Not Found</body></html>";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        log_.push_back(line);
        // The 2 keeps the CR LF of the last header line and leaves out the blank line.
        requests_.push_back(request.substr(0, request.find("\r\n\r\n") + 2));
        // Logged before any delay or answer, so a test can see a request that is still waiting or
        // never gets a reply.
        timings_.push_back({arrived, -1});
        entry = timings_.size() - 1;
        auto found = routes_.find(path);
        // The whole path must match, query included: a route for "/page" does not answer
        // "/page?x=1".
        if (found != routes_.end()) response = found->second;
    }
    if (response.delayMs) Sleep(response.delayMs);
    if (!response.answer) return response.holdOpen ? Afterwards::HoldOpen : Afterwards::Close;
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    if (response.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
    } else if (response.sendLength) {
        // With a declared length of 100 and a body of 40, the client is left expecting 60 more
        // bytes when the connection ends. A declared 0 counts as set; only negative values fall
        // back to the body's size.
        const int64_t length = response.declaredLength >= 0 ? response.declaredLength : int64_t(response.body.size());
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    }
    head += "Cache-Control: no-cache, no-store\r\n";
    if (!response.location.empty()) head += "Location: " + response.location + "\r\n";
    for (const std::string& header : response.headers) head += header + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (response.dripEveryMs && method != "HEAD") {
        // The head and the first bytes in one piece, so that they reach the
        // client together, as from a server that stalls once it has begun.
        const size_t atOnce = std::min(response.dripAfter, response.body.size());
        const std::string first = response.body.substr(0, atOnce);
        // An empty first part is not framed, because an empty chunk would end the body before the
        // drip begins.
        SendAll(client, head + (response.chunked && !first.empty() ? Chunk(first) : first));
        // The thread closes the connection; the loop thread alone touches drips_.
        drips_.emplace_back([this, client, rest = response.body.substr(atOnce), atOnce, every = response.dripEveryMs,
                             step = std::max<size_t>(response.dripStep, 1), chunked = response.chunked,
                             when = response.dripWhen] { Drip(client, rest, atOnce, every, step, chunked, when); });
        return Afterwards::HandedOver;
    }
    SendAll(client, head);
    if (method != "HEAD") SendAll(client, response.chunked ? Chunked(response.body) : response.body);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A log cleared meanwhile no longer holds this request.
        if (entry < timings_.size() && timings_[entry].arrived == arrived) timings_[entry].answered = NowMs();
    }
    if (response.holdOpen) return Afterwards::HoldOpen;
    // Ends the sending side after the data already queued. For a body without length or chunks
    // this is what marks its end.
    shutdown(client, SD_SEND);
    return Afterwards::Close;
}

}  // namespace e2e

namespace e2e {

// Runs on a thread of its own with its own copy of the rest of the body, and owns the socket until
// it closes it.
void HttpServer::Drip(SOCKET client, std::string body, size_t sentBefore, DWORD everyMs, size_t step, bool chunked,
                      const std::function<bool(size_t)>& when)
{
    constexpr DWORD kLongestGateMs = 60000;
    bool whole = true;
    // The step is at least 1, as HandleClient passes it; with 0 the loop would not advance.
    for (size_t at = 0; at < body.size(); at += step) {
        // Waits in short steps so that the server's end is never held up.
        for (DWORD waited = 0; waited < everyMs && !stopping_; waited += std::min<DWORD>(50, everyMs))
            Sleep(std::min<DWORD>(50, everyMs));
        // With 10 bytes sent at once and a step of 4, this is 10, 14, 18 and so on. The gate is
        // skipped at 0, when the client has no body bytes to show yet.
        const size_t sent = sentBefore + at;
        if (when && sent > 0)
            for (DWORD waited = 0; waited < kLongestGateMs && !stopping_ && !when(sent); waited += 20) Sleep(20);
        const std::string piece = body.substr(at, step);
        if (stopping_ || !SendAll(client, chunked ? Chunk(piece) : piece)) {
            whole = false;
            break;
        }
    }
    // A chunked body cut by the server's end stays cut: no last chunk.
    if (whole && chunked) SendAll(client, Chunk(""));
    shutdown(client, SD_SEND);
    closesocket(client);
}

}  // namespace e2e

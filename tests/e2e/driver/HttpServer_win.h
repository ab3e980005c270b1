// A small HTTP/1.1 server on 127.0.0.1 for end-to-end tests: serves fixed
// bodies by path, answers 404 to the rest, and logs every request line.
#pragma once
#include <winsock2.h>

#include <atomic>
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
        std::string location;  // for redirects
    };

    // Listens on an ephemeral port of 127.0.0.1 at once.
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT" + path
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, const std::string& body, const std::string& contentType = "text/html",
               int status = 200);
    void Redirect(const std::string& path, const std::string& location, int status = 302);
    // Request lines received so far ("GET /page HTTP/1.1"), in order.
    std::vector<std::string> Log() const;
    // Paths requested so far (the query included), in order.
    std::vector<std::string> Paths() const;
    void ClearLog();

private:
    void Loop();
    void HandleClient(SOCKET client);

    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::vector<std::string> log_;
};

}  // namespace e2e

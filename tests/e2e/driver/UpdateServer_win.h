// The update server that the test programs ask: 127.0.0.1 on the port they
// were built with, publishing one of the releases made at build time by the
// publisher's tool (see tests/e2e/make-test-releases).
#pragma once
#include <memory>
#include <string>

#include "driver/HttpServer_win.h"

namespace e2e {

// Releases of the build tree: "current" (the running version, so "up to
// date"), "next" (a newer one) and the faulty ones that
// tests/e2e/make-test-releases describes.
std::string ReleaseFile(const std::string& release, const std::string& name);

class UpdateServer {
public:
    // The server of this test process, started at first use with "current".
    static UpdateServer& Get();

    // Publishes the manifest and its signature of `release`, and its archive
    // and signature (next/'s when it has none of its own), replacing
    // whatever was published before.
    void Publish(const std::string& release);
    // Takes a published file away: the server answers 404 for it.
    void Withdraw(const std::string& name);
    // The route of one published file, to make it misbehave.
    void Respond(const std::string& name, const HttpServer::Response& response);

    // Stops listening: the programs find no server. Start() listens again.
    void Stop();
    void Start();
    bool Running() const { return server_ != nullptr; }

    HttpServer& Http() { return *server_; }
    // True once a program has asked for that file of the server.
    bool Requested(const std::string& name) const;

private:
    UpdateServer() { Start(); }
    std::unique_ptr<HttpServer> server_;
};

}  // namespace e2e

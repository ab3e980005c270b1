/*
 * Publishes release files through an HttpServer, each under one fixed folder path. One instance
 * serves the whole test process; stopping it destroys the HttpServer with its routes and log, and
 * starting it again creates a new one with "current" published. Publishing, withdrawing and
 * changing a route need a running server.
 */
#include "driver/UpdateServer_win.h"

#include <algorithm>

#include "driver/Driver_win.h"

namespace e2e {

namespace {

constexpr char kFolder[] = "/velorin/";

std::string Path(const std::string& name)
{
    return kFolder + name;
}

}  // namespace

std::string ReleaseFile(const std::string& release, const std::string& name)
{
    return HostPath(VELORIN_TEST_RELEASES_DIR) + "\\" + release + "\\" + name;
}

UpdateServer& UpdateServer::Get()
{
    static UpdateServer server;
    return server;
}

void UpdateServer::Start()
{
    // Does nothing while running, so the published release and the log stay as they are.
    if (server_) return;
    server_ = std::make_unique<HttpServer>(VELORIN_TEST_UPDATE_PORT);
    Publish("current");
}

void UpdateServer::Stop()
{
    server_.reset();
}

void UpdateServer::Publish(const std::string& release)
{
    for (const char* name : {"version.txt", "version.txt.sig"})
        server_->Serve(Path(name), ReadWholeFile(ReleaseFile(release, name)), "text/plain");
    // The archive alone decides, so archive and signature come from the same release.
    const std::string archiveRelease = FileExists(ReleaseFile(release, "Velorin.gz")) ? release : "next";
    for (const char* name : {"Velorin.gz", "Velorin.gz.sig"})
        server_->Serve(Path(name), ReadWholeFile(ReleaseFile(archiveRelease, name)), "application/octet-stream");
    // Requested() therefore counts only what was asked for since the last Publish.
    server_->ClearLog();
}

void UpdateServer::Withdraw(const std::string& name)
{
    HttpServer::Response missing;
    missing.status = 404;
    missing.contentType = "text/html";
    missing.body = "<html><body>Not Found</body></html>";
    server_->Respond(Path(name), missing);
}

void UpdateServer::Respond(const std::string& name, const HttpServer::Response& response)
{
    server_->Respond(Path(name), response);
}

bool UpdateServer::Requested(const std::string& name) const
{
    // A stopped server has no log left to search.
    if (!server_) return false;
    const std::vector<std::string> paths = server_->Paths();
    return std::find(paths.begin(), paths.end(), Path(name)) != paths.end();
}

}  // namespace e2e

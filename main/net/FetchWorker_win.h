// One transfer on a worker thread, and the GET for the window thread that
// keeps the window answering meanwhile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "main/net/HttpTransfer_win.h"
#include "toolkit/ArrivingBytes.h"
#include "toolkit/Worker_win.h"

namespace velorin {

// One transfer on a worker thread of its own; a stop request cancels it.
// `whileArriving`, when given, is work on the body too slow for the window
// thread (a picture's decoding): it runs on a thread of its own from the
// transfer's start and reads the bytes as they come (ui::ArrivingBytes), so
// that it overlaps the transfer; the fetch ends once it has ended too. A
// stop request ends its waits for bytes. Made as ui::Joined<FetchWorker>.
class FetchWorker : public ui::Worker {
public:
    using WhileArriving = std::function<void(ui::ArrivingBytes& bytes)>;

    bool Succeeded() const { return succeeded_; }
    std::string& Body() { return body_; }
    // How much of the body has come, and of how much when the server said.
    ui::WorkProgress& Progress() { return progress_; }
    // For the window thread: runs the transfer while the window answers
    // (ui::Worker::RunWatched; the user may stop it) and tells how it
    // ended: stopped, failed, or whole (the body is then Body()).
    ui::WorkEnd RunForWindow(ui::ProgressWatch* watch, DWORD graceMs = 0);

protected:
    FetchWorker(const std::string& url, size_t limit, const HttpProfile& profile, WhileArriving whileArriving = nullptr,
                std::uint32_t timeLimit = 0);

    // The transfer itself. A worker for addresses that need no HTTP (a
    // file: address) fetches those otherwise, with the same bounds; the
    // work on the body then has it once it is all there.
    virtual bool Fetch(const std::string& url, size_t limit, std::string& body);
    void Execute() override;
    void OnStopRequested() override;

private:
    const std::string url_;
    const size_t limit_;
    const std::uint32_t timeLimit_;
    const WhileArriving whileArriving_;
    HttpTransfer transfer_;
    ui::WorkProgress progress_;
    ui::ArrivingBytes arriving_;
    std::string body_;
    bool succeeded_ = false;
};

// For the window thread: the same GET, run on a worker thread while the
// window keeps answering its messages, shown to `watch` when given, which
// may stop it. When the program closes meanwhile, the transfer is
// cancelled, its worker joined, and ui::Abandoned raised.
ui::WorkEnd FetchWithMessages(const std::string& url, size_t limit, std::string& body,
                              const HttpProfile& profile = kUpdateServerProfile, std::uint32_t timeLimit = 0,
                              ui::ProgressWatch* watch = nullptr);

}  // namespace velorin

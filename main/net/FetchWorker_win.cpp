#include "main/net/FetchWorker_win.h"

namespace velorin {

namespace {

// The work on a body while it arrives, on a thread of its own.
class ArrivingWork : public ui::Worker {
protected:
    ArrivingWork(ui::ArrivingBytes& bytes, const FetchWorker::WhileArriving& work) : bytes_(bytes), work_(work) {}
    void Execute() override { work_(bytes_); }
    void OnStopRequested() override { bytes_.Stop(); }

private:
    ui::ArrivingBytes& bytes_;
    const FetchWorker::WhileArriving& work_;
};

}  // namespace

FetchWorker::FetchWorker(const std::string& url, size_t limit, const HttpProfile& profile, WhileArriving whileArriving,
                         std::uint32_t timeLimit)
    : url_(url), limit_(limit), timeLimit_(timeLimit), whileArriving_(std::move(whileArriving)), transfer_(profile)
{
}

bool FetchWorker::Fetch(const std::string& url, size_t limit, std::string& body)
{
    return transfer_.Get(url, limit, body, timeLimit_, &progress_, whileArriving_ ? &arriving_ : nullptr);
}

void FetchWorker::Execute()
{
    if (!whileArriving_) {
        succeeded_ = Fetch(url_, limit_, body_);
        return;
    }
    // The work starts on its own thread once the transfer has placed a body
    // worth reading as it comes (HttpRequest's Transfer says which);
    // otherwise it runs here once the body is whole.
    ui::Joined<ArrivingWork> work(arriving_, whileArriving_);
    bool started = false;
    arriving_.OnBegin([&] {
        try {
            work.Start();
            started = true;
        } catch (const std::exception&) {
            // No thread for it: it runs here afterwards.
        }
    });
    succeeded_ = Fetch(url_, limit_, body_);
    arriving_.OnBegin(nullptr);
    // The transfer has said how it ended; a fetch that does not tell as it
    // goes (a file's) says it here.
    arriving_.End(succeeded_, body_.data(), body_.size());
    if (started)
        WaitForSingleObject(work.EndHandle(), INFINITE);  // to its end; a stop request ends it sooner
    else if (succeeded_ && !StopRequested())
        whileArriving_(arriving_);
}

void FetchWorker::OnStopRequested()
{
    transfer_.Cancel();
    arriving_.Stop();
}

ui::WorkEnd FetchWorker::RunForWindow(ui::ProgressWatch* watch, DWORD graceMs)
{
    if (RunWatched(progress_, watch, ui::UserMayStop::Yes, graceMs)) return ui::WorkEnd::Cancelled;
    return succeeded_ ? ui::WorkEnd::Done : ui::WorkEnd::Failed;
}

ui::WorkEnd FetchWithMessages(const std::string& url, size_t limit, std::string& body, const HttpProfile& profile,
                              std::uint32_t timeLimit, ui::ProgressWatch* watch)
{
    body.clear();
    ui::Joined<FetchWorker> worker(url, limit, profile, nullptr, timeLimit);
    const ui::WorkEnd end = worker.RunForWindow(watch);
    if (end == ui::WorkEnd::Done) body.swap(worker.Body());
    return end;
}

}  // namespace velorin

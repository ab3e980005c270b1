#include "main/net/FetchWorker_win.h"

namespace velorin {

FetchWorker::FetchWorker(const std::string& url, size_t limit, const HttpProfile& profile, Afterwards afterwards,
                         std::uint32_t timeLimit)
    : url_(url), limit_(limit), timeLimit_(timeLimit), afterwards_(std::move(afterwards)), transfer_(profile)
{
}

bool FetchWorker::Fetch(const std::string& url, size_t limit, std::string& body)
{
    return transfer_.Get(url, limit, body, timeLimit_, &progress_);
}

void FetchWorker::Execute()
{
    succeeded_ = Fetch(url_, limit_, body_);
    if (succeeded_ && afterwards_ && !StopRequested()) afterwards_(body_);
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

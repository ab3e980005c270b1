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

ui::WorkEnd FetchWithMessages(const std::string& url, size_t limit, std::string& body, const HttpProfile& profile,
                              std::uint32_t timeLimit, ui::ProgressWatch* watch)
{
    body.clear();
    ui::Joined<FetchWorker> worker(url, limit, profile, nullptr, timeLimit);
    const bool stopped = worker.RunWatched(worker.Progress(), watch, true);
    if (stopped) return ui::WorkEnd::Cancelled;
    if (!worker.Succeeded()) return ui::WorkEnd::Failed;
    body.swap(worker.Body());
    return ui::WorkEnd::Done;
}

}  // namespace velorin

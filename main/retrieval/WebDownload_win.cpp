#include "main/retrieval/WebDownload_win.h"

#include <windows.h>

#include <optional>

#include "main/net/FetchWorker_win.h"
#include "main/net/WebAddress.h"
#include "main/retrieval/LoadPicture_win.h"
#include "toolkit/Files_win.h"

namespace velorin {

namespace {

// A web download: what a browser reaches, file: addresses included.
class DownloadWorker : public FetchWorker {
protected:
    DownloadWorker(const std::string& url, size_t limit, WhileArriving whileArriving = nullptr)
        : FetchWorker(url, limit, kWebProfile, std::move(whileArriving))
    {
    }

    bool Fetch(const std::string& url, size_t limit, std::string& body) override
    {
        return IsFileAddress(url) ? ReadFileAddress(url, limit, body) : FetchWorker::Fetch(url, limit, body);
    }

private:
    // A file: address names a file of this computer (a saved page may name
    // its picture so), read as a download goes: within the same limit,
    // showing its progress, and stopped as a transfer is.
    bool ReadFileAddress(const std::string& url, size_t limit, std::string& body)
    {
        const std::optional<std::string> path = PathOfFileAddress(url);
        if (!path) return false;
        try {
            return ui::ReadFileWithin(*path, limit, body, &Progress(), &StopFlag()) == ui::BoundedRead::Whole &&
                   !body.empty();
        } catch (const std::exception&) {
            return false;
        }
    }
};

// The page's worker, started as it is made; the busy panel watches it once
// the window waits for it.
class PageDownload final : public PendingPage {
public:
    PageDownload(const std::string& url, ui::ProgressWatch& watch) : worker_(url, kPageLimit), watch_(watch)
    {
        worker_.Start();
    }

    Fetched<std::string> Wait() override
    {
        Fetched<std::string> page;
        page.end = worker_.RunForWindow(&watch_, kDownloadGraceMs);
        if (page.end == ui::WorkEnd::Done) page.value = std::move(worker_.Body());
        return page;
    }

private:
    ui::Joined<DownloadWorker> worker_;
    ui::ProgressWatch& watch_;
};

}  // namespace

std::unique_ptr<PendingPage> StartPageDownload(const std::string& url, ui::ProgressWatch& watch)
{
    return std::make_unique<PageDownload>(url, watch);
}

Fetched<DownloadedPicture> DownloadPicture(const std::string& url, const std::string& fileName, int boxWidth,
                                           int boxHeight, uint32_t backgroundRgb, ui::ProgressWatch& watch)
{
    Fetched<DownloadedPicture> fetched;
    DownloadedPicture& picture = fetched.value;
    // The picture is decoded as its bytes come, on a thread of its own, so
    // that most of the decoding is done by the time the transfer ends.
    ui::Joined<DownloadWorker> worker(url, kPictureLimit, [&](ui::ArrivingBytes& bytes) {
        try {
            DecodeArrivingForDisplay(fileName, bytes, boxWidth, boxHeight, backgroundRgb, picture.shown);
        } catch (...) {
            picture.decodeError = std::current_exception();
        }
    });
    fetched.end = worker.RunForWindow(&watch, kDownloadGraceMs);
    if (fetched.end == ui::WorkEnd::Done) picture.bytes = std::move(worker.Body());
    return fetched;
}

}  // namespace velorin

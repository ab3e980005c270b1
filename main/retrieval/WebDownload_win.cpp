#include "main/retrieval/WebDownload_win.h"

#include <windows.h>
// after windows.h, which it needs
#include <shlwapi.h>

#include <functional>

#include "main/net/HttpTransfer_win.h"
#include "main/retrieval/FileBytes_win.h"
#include "main/retrieval/LoadPicture_win.h"
#include "toolkit/Worker_win.h"

namespace velorin {

namespace {

// How long the window thread waits for a download alone before it handles
// messages again: a quick Go then shows its picture without first painting
// the busy panel, and the window never goes longer than this unanswered.
constexpr DWORD kGraceMs = 30;

bool IsFileAddress(const std::string& url)
{
    return url.size() >= 5 &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, url.data(), 5, "file:", 5) == CSTR_EQUAL;
}

// A file: address names a file of this computer, which is read as the
// system's download would copy it (a saved page may name its picture so).
bool ReadFileAddress(const std::string& url, size_t limit, std::string& body)
{
    char path[MAX_PATH * 4] = {};
    DWORD length = sizeof(path);
    if (PathCreateFromUrlA(url.c_str(), path, &length, 0) != S_OK) return false;
    try {
        body = ReadFileBytes(path);
    } catch (const std::exception&) {
        return false;
    }
    return !body.empty() && body.size() <= limit;
}

// One download, then whatever the result needs that is slow (the picture's
// decoding), all on the worker thread.
class DownloadWorker final : public ui::Worker {
public:
    DownloadWorker(const std::string& url, size_t limit, std::function<void(const std::string&)> afterwards)
        : url_(url), limit_(limit), afterwards_(std::move(afterwards)), transfer_(kWebProfile)
    {
    }
    ~DownloadWorker() override { StopAndJoin(); }

    bool Succeeded() const { return succeeded_; }
    std::string& Body() { return body_; }

protected:
    void Execute() override
    {
        succeeded_ = IsFileAddress(url_) ? ReadFileAddress(url_, limit_, body_) : transfer_.Get(url_, limit_, body_);
        if (succeeded_ && afterwards_ && !StopRequested()) afterwards_(body_);
    }
    void OnStopRequested() override { transfer_.Cancel(); }

private:
    const std::string url_;
    const size_t limit_;
    const std::function<void(const std::string&)> afterwards_;
    HttpTransfer transfer_;
    std::string body_;
    bool succeeded_ = false;
};

}  // namespace

std::optional<std::string> DownloadPage(const std::string& url)
{
    DownloadWorker worker(url, kPageLimit, nullptr);
    worker.RunWithMessages(kGraceMs);
    if (!worker.Succeeded()) return std::nullopt;
    return std::move(worker.Body());
}

std::optional<DownloadedPicture> DownloadPicture(const std::string& url, const std::string& fileName, int boxWidth,
                                                 int boxHeight, uint32_t backgroundRgb)
{
    DownloadedPicture picture;
    DownloadWorker worker(url, kPictureLimit, [&](const std::string& bytes) {
        try {
            picture.shown = DecodeForDisplay(fileName, bytes.data(), bytes.size(), boxWidth, boxHeight, backgroundRgb);
        } catch (...) {
            picture.decodeError = std::current_exception();
        }
    });
    worker.RunWithMessages(kGraceMs);
    if (!worker.Succeeded()) return std::nullopt;
    picture.bytes = std::move(worker.Body());
    return picture;
}

}  // namespace velorin

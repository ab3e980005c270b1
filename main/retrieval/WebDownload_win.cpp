#include "main/retrieval/WebDownload_win.h"

#include <windows.h>
// after windows.h, which it needs
#include <shlwapi.h>

#include "main/net/HttpTransfer_win.h"
#include "main/retrieval/FileBytes_win.h"
#include "main/retrieval/LoadPicture_win.h"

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

// A web download: what a browser reaches, file: addresses included.
class DownloadWorker : public FetchWorker {
protected:
    DownloadWorker(const std::string& url, size_t limit, Afterwards afterwards = nullptr)
        : FetchWorker(url, limit, kWebProfile, std::move(afterwards))
    {
    }

    bool Fetch(const std::string& url, size_t limit, std::string& body) override
    {
        return IsFileAddress(url) ? ReadFileAddress(url, limit, body) : FetchWorker::Fetch(url, limit, body);
    }
};

}  // namespace

std::optional<std::string> DownloadPage(const std::string& url)
{
    ui::Joined<DownloadWorker> worker(url, kPageLimit);
    worker.RunWithMessages(kGraceMs);
    if (!worker.Succeeded()) return std::nullopt;
    return std::move(worker.Body());
}

std::optional<DownloadedPicture> DownloadPicture(const std::string& url, const std::string& fileName, int boxWidth,
                                                 int boxHeight, uint32_t backgroundRgb)
{
    DownloadedPicture picture;
    ui::Joined<DownloadWorker> worker(url, kPictureLimit, [&](const std::string& bytes) {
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

// A fake main window and web for the Go and dropped files, on the tests'
// fake system: pages and pictures by address, a window whose controls the
// update check may hold, and a record of everything the window would show
// and do, in order.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fake_system.h"
#include "main/retrieval/Retrieval.h"
#include "toolkit/Error.h"

namespace velorin::testing {

class FakeRetrievalHost : public testing_fakes::FakeSystem, public RetrievalWindow, public PictureSource {
public:
    // ---- the fake window and web -------------------------------------------------
    std::string folder = "C:\\Velorin\\";
    std::map<std::string, std::string> pages;           // address -> page bytes; absent: the download fails
    std::map<std::string, DownloadedPicture> pictures;  // address -> picture; absent: the download fails
    std::set<std::string> stoppedByUser;                // addresses (or dropped files) whose download the user stops
    // The update check holds the controls.
    bool updateHolds = false;
    // The user chose the largest size the page lists.
    bool largestSize = false;

    // A picture that decodes into a raster of this size.
    static DownloadedPicture Picture(const std::string& bytes, int width = 409, int height = 273)
    {
        return DownloadedPicture{bytes, ui::Raster(width, height, 0xFF123456u), nullptr};
    }
    // A picture whose decoding raises `message`.
    static DownloadedPicture Undecodable(const std::string& bytes, const std::string& message)
    {
        return DownloadedPicture{bytes, ui::Raster(), std::make_exception_ptr(ui::Error(message))};
    }

    // ---- RetrievalWindow ---------------------------------------------------------------
    bool TakeControls(RetrievalKind kind) override
    {
        if (updateHolds) return false;
        Record(kind == RetrievalKind::Go ? "busy for a Go" : "busy for a drop");
        return true;
    }
    void GiveControlsBack(RetrievalKind kind, bool stopped) override
    {
        Record(std::string(stopped ? "idle after a stopped " : "idle after a ") +
               (kind == RetrievalKind::Go ? "Go" : "drop"));
    }
    void ApplyLanguage() override { Record("language"); }
    void ShowBusyPanel(int left) override { Record("panel at " + std::to_string(left)); }
    void ShowPicture(const ui::Raster& shown) override
    {
        Record("show " + std::to_string(shown.width) + "x" + std::to_string(shown.height));
    }
    void ScheduleDeferredDrop() override { Record("schedule the waiting drop"); }
    bool LargestSizeChosen() override { return largestSize; }

    // ---- PictureSource -----------------------------------------------------------------
    // The request is recorded as it goes out, the download where the steps
    // wait for it.
    std::unique_ptr<PendingPage> RequestPage(const std::string& url) override
    {
        Record("request page " + url);
        return std::make_unique<FakePendingPage>(*this, url);
    }
    Fetched<DownloadedPicture> FetchPicture(const std::string& url, const std::string& fileName) override
    {
        Record("fetch picture " + url + " as " + fileName);
        return Lookup(pictures, url);
    }
    // A dropped file: the fake system's file, read as the system's host
    // reads it (an absent one raises), unless the user stops its read.
    Fetched<std::string> ReadPageFile(const std::string& path) override
    {
        if (stoppedByUser.count(path)) {
            Record("stopped reading " + path);
            return {ui::WorkEnd::Cancelled, {}};
        }
        return {ui::WorkEnd::Done, ReadFile(path)};
    }
    bool IsGifName(const std::string& path) override
    {
        return path.size() >= 4 && (path.substr(path.size() - 4) == ".gif" || path.substr(path.size() - 4) == ".GIF");
    }

private:
    class FakePendingPage final : public PendingPage {
    public:
        FakePendingPage(FakeRetrievalHost& host, std::string url) : host_(host), url_(std::move(url)) {}
        Fetched<std::string> Wait() override
        {
            host_.Record("fetch page " + url_);
            return host_.Lookup(host_.pages, url_);
        }

    private:
        FakeRetrievalHost& host_;
        const std::string url_;
    };

    template <class T>
    Fetched<T> Lookup(const std::map<std::string, T>& served, const std::string& url) const
    {
        if (stoppedByUser.count(url)) return {ui::WorkEnd::Cancelled, T{}};
        auto found = served.find(url);
        if (found == served.end()) return {ui::WorkEnd::Failed, T{}};
        return {ui::WorkEnd::Done, found->second};
    }
};

}  // namespace velorin::testing

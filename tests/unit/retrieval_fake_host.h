// A fake main window and system for the Go and dropped files: a web of
// pages and pictures, a folder of files, the two hidden fields, and a
// transcript of everything the window would show and do, in order.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "main/retrieval/Retrieval.h"
#include "toolkit/Error.h"

namespace velorin::testing {

class FakeRetrievalHost : public RetrievalHost {
public:
    // ---- the fake system -------------------------------------------------------
    std::string folder = "C:\\Velorin\\";
    std::map<std::string, std::string> pages;           // address -> page bytes; absent: the download fails
    std::map<std::string, DownloadedPicture> pictures;  // address -> picture; absent: the download fails
    std::map<std::string, std::string> files;           // path -> content
    std::set<std::string> unwritable;                   // paths whose writing fails
    PictureFields fields{"", "Edit2"};                  // the hidden fields as the window starts
    // Runs after each event is recorded: the place to drop files or raise.
    std::function<void(const std::string& event)> onEvent;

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

    // ---- what happened -------------------------------------------------------------
    std::vector<std::string> events;

    std::vector<std::string> EventsLike(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) found.push_back(e);
        return found;
    }

    // ---- RetrievalHost ---------------------------------------------------------------
    void EnterBusy(RetrievalKind kind) override
    {
        Record(kind == RetrievalKind::Go ? "busy for a Go" : "busy for a drop");
    }
    void LeaveBusy(RetrievalKind kind) override
    {
        Record(kind == RetrievalKind::Go ? "idle after a Go" : "idle after a drop");
    }
    void ApplyLanguage() override { Record("language"); }
    void ShowBusyPanel(int left) override { Record("panel at " + std::to_string(left)); }
    void ShowPicture(const ui::Raster& shown) override
    {
        Record("show " + std::to_string(shown.width) + "x" + std::to_string(shown.height));
    }
    void ShowMessage(const std::string& text) override { Record("box " + text); }
    PictureFields ReadPictureFields() override
    {
        Record("read fields");
        return fields;
    }
    void WritePictureFields(const PictureFields& written) override
    {
        fields = written;
        Record("fields " + written.address + " | " + written.extension);
    }
    void ScheduleDeferredDrop() override { Record("schedule the waiting drop"); }

    std::string ProgramFolder() override { return folder; }
    std::optional<std::string> FetchPage(const std::string& url) override
    {
        Record("fetch page " + url);
        auto found = pages.find(url);
        if (found == pages.end()) return std::nullopt;
        return found->second;
    }
    std::optional<DownloadedPicture> FetchPicture(const std::string& url, const std::string& fileName) override
    {
        Record("fetch picture " + url + " as " + fileName);
        auto found = pictures.find(url);
        if (found == pictures.end()) return std::nullopt;
        return found->second;
    }
    bool WriteFile(const std::string& path, const std::string& bytes) override
    {
        Record("write " + path);
        if (unwritable.count(path)) return false;
        files[path] = bytes;
        return true;
    }
    std::string ReadFile(const std::string& path) override
    {
        Record("read " + path);
        auto found = files.find(path);
        if (found == files.end()) throw ui::Error("Cannot open file \"" + path + "\". The system cannot find the file");
        return found->second;
    }
    bool IsGifName(const std::string& path) override
    {
        return path.size() >= 4 && (path.substr(path.size() - 4) == ".gif" || path.substr(path.size() - 4) == ".GIF");
    }

private:
    void Record(const std::string& event)
    {
        events.push_back(event);
        if (onEvent) onEvent(event);
    }
};

}  // namespace velorin::testing

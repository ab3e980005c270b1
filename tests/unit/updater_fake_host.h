// A fake system for the updater's decisions: a clock that advances by the
// timer's interval at each tick, a watched window, a folder of files that
// can be locked, and a record of every label, start, message and close.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "updater/Upgrader.h"

namespace upgrade::testing {

struct FakeFile {
    std::string content;
    std::uint32_t attributes = 0x20;  // archive
    std::uint32_t lockError = 0;      // what a move or delete of a held file gives
    bool operator==(const FakeFile&) const = default;
};

class FakeHost : public UpgradeHost {
public:
    // ---- the fake system -------------------------------------------------------
    long now = 0;  // milliseconds
    bool timerEnabled = false;
    unsigned interval = kWatchInterval;
    std::map<std::int32_t, int> windowTitles;  // window -> title length; absent: no such window
    std::map<std::string, FakeFile> files;
    // Injected failure of one move (0: no failure), asked before the usual rules.
    std::function<std::uint32_t(const std::string& from, const std::string& to)> moveFault;
    std::function<std::uint32_t(const std::string& path)> deleteFault;
    std::function<void()> duringProcessMessages;
    Upgrader* core = nullptr;

    // ---- what happened -------------------------------------------------------------
    std::string label = "Label1";
    std::vector<std::string> events;  // in order: "label ...", "move a > b", "start ...", ...
    std::vector<std::string> started;
    std::vector<std::string> programAtStart;  // the program file's content at each start
    std::vector<std::string> messages;
    std::vector<long> moveAsideTimes;  // times of the attempts to move the program file aside
    bool closed = false;
    bool timerOnDuringMessage = false;
    // Times at which the folder held neither the program file nor a set-aside old program.
    std::vector<long> withoutProgram;

    // The program file and its set-aside name, for the folder check.
    std::string programFile, setAsideFile;

    void Tick()
    {
        now += long(interval);
        core->OnTimer();
    }
    // Ticks while the timer runs, at most `limit` times, until `done` holds.
    bool TickUntil(const std::function<bool()>& done, int limit = 100)
    {
        for (int i = 0; i < limit && timerEnabled && !done(); ++i) Tick();
        return done();
    }
    bool Has(const std::string& path) const { return files.count(path) != 0; }
    std::vector<std::string> EventsLike(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) found.push_back(e);
        return found;
    }

    // ---- UpgradeHost ---------------------------------------------------------------
    int WindowTitleLength(std::int32_t window) override
    {
        auto found = windowTitles.find(window);
        return found == windowTitles.end() ? 0 : found->second;
    }
    bool FileExists(const std::string& path) override { return Has(path); }
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override
    {
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second.attributes;
    }
    void SetAttributes(const std::string& path, std::uint32_t attributes) override
    {
        events.push_back("attributes " + path + " " + std::to_string(attributes));
        auto found = files.find(path);
        if (found != files.end()) found->second.attributes = attributes;
    }
    std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) override
    {
        events.push_back("move " + from + " > " + to);
        if (from == programFile && to == setAsideFile) moveAsideTimes.push_back(now);
        if (moveFault)
            if (std::uint32_t error = moveFault(from, to)) return error;
        auto source = files.find(from);
        if (source == files.end()) return 2;  // file not found
        if (source->second.lockError) return source->second.lockError;
        auto target = files.find(to);
        if (target != files.end()) {
            if (!replaceExisting) return 183;  // already exists
            if (target->second.lockError) return target->second.lockError;
            if (target->second.attributes & kReadOnly) return 5;
        }
        FakeFile moved = source->second;
        files.erase(source);
        files[to] = moved;
        CheckFolder();
        return 0;
    }
    std::uint32_t RemoveFile(const std::string& path) override
    {
        events.push_back("delete " + path);
        if (deleteFault)
            if (std::uint32_t error = deleteFault(path)) return error;
        auto found = files.find(path);
        if (found == files.end()) return 2;
        if (found->second.lockError) return found->second.lockError;
        if (found->second.attributes & kReadOnly) return 5;
        files.erase(found);
        CheckFolder();
        return 0;
    }
    void SetTimerEnabled(bool enabled) override
    {
        events.push_back(enabled ? "timer on" : "timer off");
        timerEnabled = enabled;
    }
    void SetTimerInterval(unsigned milliseconds) override
    {
        events.push_back("interval " + std::to_string(milliseconds));
        interval = milliseconds;
    }
    void SetLabel(const std::string& text) override
    {
        events.push_back("label " + text);
        label = text;
    }
    void ProcessMessages() override
    {
        events.push_back("messages run");
        if (duringProcessMessages) duringProcessMessages();
    }
    void StartProgram(const std::string& commandLine) override
    {
        events.push_back("start " + commandLine);
        started.push_back(commandLine);
        programAtStart.push_back(Has(programFile) ? files[programFile].content : "<none>");
    }
    void ShowMessage(const std::string& text) override
    {
        events.push_back("message " + text);
        messages.push_back(text);
        timerOnDuringMessage = timerEnabled;
    }
    void Close() override
    {
        events.push_back("close");
        closed = true;
        core->OnClose();  // as the window does when it closes
    }
    std::uint32_t TickCount() override { return std::uint32_t(now); }

private:
    void CheckFolder()
    {
        const bool program = Has(programFile) && !files[programFile].content.empty();
        const bool setAside = Has(setAsideFile) && !files[setAsideFile].content.empty();
        if (!program && !setAside) withoutProgram.push_back(now);
    }
};

}  // namespace upgrade::testing

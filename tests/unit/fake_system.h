// The one fake system of the unit tests (toolkit/SystemHost.h): a clock that
// only moves when the code waits or a test moves it, a folder of files that
// can be locked or refuse writes, started programs and message boxes, and a
// record of every event in order with the time it happened. The fakes of
// the retrieval, the update check and the updater build on it.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Error.h"
#include "toolkit/SystemHost.h"

namespace testing_fakes {

// Raised once the fake clock passes an hour: a wait that never ends fails the
// test instead of hanging it.
struct ClockRanAway {};

struct FakeFile {
    FakeFile() = default;
    // A file is its bytes first: a test may write one as its content alone.
    FakeFile(std::string bytes, std::uint32_t attributeBits = 0x20, std::uint32_t heldWith = 0)  // NOLINT
        : content(std::move(bytes)), attributes(attributeBits), lockError(heldWith)
    {
    }
    FakeFile(const char* bytes) : content(bytes) {}  // NOLINT
    std::string content;
    std::uint32_t attributes = 0x20;  // archive
    std::uint32_t lockError = 0;      // what a move or delete of a held file gives
    bool operator==(const FakeFile&) const = default;
};

class FakeSystem : public ui::SystemHost {
public:
    // ---- the fake system -------------------------------------------------------
    std::uint32_t now = 0;  // ms
    std::map<std::string, FakeFile> files;
    std::set<std::string> unwritable;  // paths whose writing raises
    // What every start gives: 0, or the error of a start the system refuses.
    std::uint32_t startError = 0;
    // Injected failures of one move or delete (0: none), asked before the usual rules.
    std::function<std::uint32_t(const std::string& from, const std::string& to)> moveFault;
    std::function<std::uint32_t(const std::string& path)> deleteFault;
    std::function<void()> duringProcessMessages;
    // Runs after each event is recorded: the place to change the world or raise.
    std::function<void(const std::string& event)> onEvent;

    // ---- what happened ---------------------------------------------------------------
    std::vector<std::string> events;  // "messages", "wait 100", "write PATH", "start LINE", "message TEXT", ...
    std::vector<std::uint32_t> eventTimes;
    std::vector<std::string> started;
    std::vector<std::string> messages;
    // The answer to a question box, and the last question asked.
    bool answerYes = true;
    std::string question;

    bool Has(const std::string& path) const { return files.count(path) != 0; }
    std::vector<std::string> EventsLike(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) found.push_back(e);
        return found;
    }
    // Position of the first event equal to `event`, events.size() when there is none.
    std::size_t IndexOf(const std::string& event) const
    {
        std::size_t i = 0;
        while (i < events.size() && events[i] != event) ++i;
        return i;
    }

    // ---- ui::SystemHost -----------------------------------------------------------------
    std::uint32_t TickCount() override { return now; }
    void ProcessMessages() override
    {
        Record("messages");
        if (duringProcessMessages) duringProcessMessages();
    }
    void Wait(std::uint32_t milliseconds) override
    {
        now += milliseconds;
        Record("wait " + std::to_string(milliseconds));
        if (now > 3600u * 1000u) throw ClockRanAway{};
    }
    bool FileExists(const std::string& path) override { return Has(path); }
    std::optional<std::uint64_t> FileSize(const std::string& path) override
    {
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second.content.size();
    }
    std::string ReadFile(const std::string& path) override
    {
        Record("read " + path);
        auto found = files.find(path);
        if (found == files.end()) throw ui::Error("Cannot open file \"" + path + "\". File not found");
        return found->second.content;
    }
    void WriteFile(const std::string& path, const std::string& bytes) override
    {
        Record("write " + path);
        if (unwritable.count(path)) throw ui::Error("Cannot create file \"" + path + "\". Access is denied");
        files[path].content = bytes;
        AfterChange();
    }
    std::optional<std::uint32_t> Attributes(const std::string& path) override
    {
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second.attributes;
    }
    void SetAttributes(const std::string& path, std::uint32_t attributes) override
    {
        Record("attributes " + path + " " + std::to_string(attributes));
        auto found = files.find(path);
        if (found != files.end()) found->second.attributes = attributes;
    }
    std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) override
    {
        Record("move " + from + " > " + to);
        if (moveFault)
            if (std::uint32_t error = moveFault(from, to)) return error;
        auto source = files.find(from);
        if (source == files.end()) return 2;  // file not found
        if (source->second.lockError) return source->second.lockError;
        auto target = files.find(to);
        if (target != files.end()) {
            if (!replaceExisting) return 183;  // already exists
            if (target->second.lockError) return target->second.lockError;
            if (target->second.attributes & ui::kReadOnlyAttribute) return 5;
        }
        FakeFile moved = source->second;
        files.erase(source);
        files[to] = moved;
        AfterChange();
        return 0;
    }
    std::uint32_t RemoveFile(const std::string& path) override
    {
        Record("delete " + path);
        if (deleteFault)
            if (std::uint32_t error = deleteFault(path)) return error;
        auto found = files.find(path);
        if (found == files.end()) return 2;
        if (found->second.lockError) return found->second.lockError;
        if (found->second.attributes & ui::kReadOnlyAttribute) return 5;
        files.erase(found);
        AfterChange();
        return 0;
    }
    std::uint32_t StartProgram(const std::string& commandLine) override
    {
        Record("start " + commandLine);
        started.push_back(commandLine);
        return startError;
    }
    // A plain box (no caption of its own) is a "message"; a question is
    // answered with `answerYes`.
    bool ShowBox(const ui::Box& box) override
    {
        if (box.yesNo) {
            question = box.text;
            Record("ask " + box.caption);
            return answerYes;
        }
        if (box.caption.empty() && box.icon == ui::BoxIcon::None) {
            messages.push_back(box.text);
            Record("message " + box.text);
        } else {
            Record("box " + box.caption + ", " + (box.icon == ui::BoxIcon::Error ? "error icon" : "no icon") + ": " +
                   box.text);
        }
        return true;
    }

protected:
    void Record(const std::string& event)
    {
        events.push_back(event);
        eventTimes.push_back(now);
        if (onEvent) onEvent(event);
    }
    // After every change of the folder, for the fakes that watch it.
    virtual void AfterChange() {}
};

}  // namespace testing_fakes

// A fake window for the updater's decisions, on the tests' fake system: a
// clock that advances by the timer's interval at each tick, a watched
// window, and a check that the folder never lacks its program file.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_system.h"
#include "updater/Upgrader.h"

namespace upgrade::testing {

using testing_fakes::FakeFile;

class FakeHost : public testing_fakes::FakeSystem, public UpgradeWindowHost {
public:
    // ---- the fake window -------------------------------------------------------
    bool timerEnabled = false;
    unsigned interval = kWatchInterval;
    std::map<handover::WindowValue, int> windowTitles;  // window -> title length; absent: no such window
    Upgrader* core = nullptr;

    // ---- what happened -------------------------------------------------------------
    std::string label = "Label1";
    std::vector<std::string> programAtStart;    // the program file's content at each start
    std::vector<std::uint32_t> moveAsideTimes;  // times of the attempts to move the program file aside
    bool closed = false;
    bool timerOnDuringMessage = false;
    // Times at which the folder held neither the program file nor a set-aside old program.
    std::vector<std::uint32_t> withoutProgram;

    // The program file and its set-aside name, for the folder check.
    std::string programFile, setAsideFile;

    void Tick()
    {
        now += interval;
        core->OnTimer();
    }
    // Ticks while the timer runs, at most `limit` times, until `done` holds.
    bool TickUntil(const std::function<bool()>& done, int limit = 100)
    {
        for (int i = 0; i < limit && timerEnabled && !done(); ++i) Tick();
        return done();
    }

    // ---- the system, watched -----------------------------------------------------------
    std::uint32_t RenameFile(const std::string& from, const std::string& to, bool replaceExisting) override
    {
        if (from == programFile && to == setAsideFile) moveAsideTimes.push_back(now);
        return FakeSystem::RenameFile(from, to, replaceExisting);
    }
    std::uint32_t StartProgram(const std::string& commandLine) override
    {
        programAtStart.push_back(Has(programFile) ? files[programFile].content : "<none>");
        return FakeSystem::StartProgram(commandLine);
    }
    bool ShowBox(const ui::Box& box) override
    {
        timerOnDuringMessage = timerEnabled;
        return FakeSystem::ShowBox(box);
    }

    // ---- UpgradeWindowHost -----------------------------------------------------------
    int WindowTitleLength(handover::WindowValue window) override
    {
        auto found = windowTitles.find(window);
        return found == windowTitles.end() ? 0 : found->second;
    }
    void SetTimerEnabled(bool enabled) override
    {
        Record(enabled ? "timer on" : "timer off");
        timerEnabled = enabled;
    }
    void SetTimerInterval(unsigned milliseconds) override
    {
        Record("interval " + std::to_string(milliseconds));
        interval = milliseconds;
    }
    void SetLabel(const std::string& text) override
    {
        Record("label " + text);
        label = text;
    }
    void Close() override
    {
        Record("close");
        closed = true;
        core->OnClose();  // as the window does when it closes
    }

private:
    void AfterChange() override
    {
        const bool program = Has(programFile) && !files[programFile].content.empty();
        const bool setAside = Has(setAsideFile) && !files[setAsideFile].content.empty();
        if (!program && !setAside) withoutProgram.push_back(now);
    }
};

}  // namespace upgrade::testing

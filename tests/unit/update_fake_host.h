// A fake main window and system for the update check: a clock that moves
// only when the check waits, a folder of files, a web of addresses, the
// publisher's signature as a plain rule, and a transcript of everything the
// window would show and do, in order.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "main/update/UpdateCheck.h"
#include "toolkit/Error.h"

namespace velorin::testing {

// What the fake's EndProgram raises to leave the check, as the process would
// end; not a std::exception, so no guard of the check can swallow it.
struct ProgramEnded {};
// Raised once the fake clock passes an hour: a wait that never ends fails the
// test instead of hanging it.
struct ClockRanAway {};

class FakeUpdateHost : public UpdateHost {
public:
    // ---- the fake system -------------------------------------------------------
    std::uint32_t now = 0;  // ms
    bool english = false;
    bool answerYes = true;
    std::string folder = "C:\\Program Files\\Velorin\\";
    std::string programFile = folder + "Velorin.exe";
    std::string version = "1.0.0.0";
    std::vector<std::string> arguments;
    std::uint64_t window = 172212;
    std::map<std::string, std::string> files;  // path -> content
    std::map<std::string, std::string> web;    // address -> body; absent: the transfer fails
    std::set<std::string> unwritable;          // paths whose writing raises
    bool updaterUnwritable = false;
    // False: the decompression's output is not there when it returns (a
    // failed worker, or a disk that shows the file only later).
    bool decompressWrites = true;
    // How long a transfer of an address takes on the fake clock (0 when absent).
    std::map<std::string, std::uint32_t> fetchDurations;
    // Runs after each event is recorded: the place to change the world or raise.
    std::function<void(const std::string& event)> onEvent;

    // The publisher's signature, the digest and the decompression, as rules the tests can apply.
    static std::string Sign(const std::string& label, const std::string& data)
    {
        return "signed by the publisher: " + label + data;
    }
    static std::string Inflate(const std::string& archive) { return "program inflated from " + archive; }
    // 32 bytes that differ whenever the data do, as SHA-256's would.
    static std::string Digest(const std::string& data)
    {
        std::string digest;
        for (std::uint64_t seed = 1; digest.size() < 32; ++seed) {
            std::uint64_t h = 1469598103934665603ull ^ seed;
            for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
            for (int i = 0; i < 8; ++i) digest += char(h >> (8 * i));
        }
        return digest;
    }
    static std::string DigestText(const std::string& data)
    {
        static const char kDigits[] = "0123456789abcdef";
        std::string text;
        for (unsigned char c : Digest(data)) {
            text += kDigits[c >> 4];
            text += kDigits[c & 15];
        }
        return text;
    }

    // ---- what happened -------------------------------------------------------------
    std::vector<std::string> events;
    std::vector<std::uint32_t> eventTimes;  // the clock at each event
    std::map<std::string, std::size_t> fetchLimits;
    std::map<std::string, std::uint32_t> fetchTimeLimits;
    std::string decompressedTo;  // the output path the decompression was given
    std::string question;
    bool panelShown = false;
    std::string statusLine =
        "T\xE9l\xE9"
        "chargement de l'image en cours";
    std::string secondLine = "Veuillez patienter!";
    std::map<CheckControl, bool> enabled{
        {CheckControl::EraseButton, true}, {CheckControl::LanguageBox, true}, {CheckControl::AddressEdit, true}};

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
    bool Has(const std::string& path) const { return files.count(path) != 0; }

    // ---- UpdateHost: the window --------------------------------------------------------
    bool English() override { return english; }
    void ProcessMessages() override { Record("messages"); }
    void SetStatusLine(const std::string& text) override
    {
        statusLine = text;
        Record("status " + text);
    }
    void SetSecondLine(const std::string& text) override
    {
        secondLine = text;
        Record("second " + text);
    }
    void ShowBusyPanel(bool shown) override
    {
        panelShown = shown;
        Record(shown ? "panel shown" : "panel hidden");
    }
    void SetEnabled(CheckControl control, bool on) override
    {
        enabled[control] = on;
        static const std::map<CheckControl, std::string> names{{CheckControl::EraseButton, "EraseButton"},
                                                               {CheckControl::LanguageBox, "LanguageBox"},
                                                               {CheckControl::AddressEdit, "AddressEdit"}};
        Record((on ? "enable " : "disable ") + names.at(control));
    }
    void ClearPictureFields() override { Record("clear picture fields"); }
    void ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) override
    {
        const char* iconName = icon == BoxIcon::Error ? "error icon" : icon == BoxIcon::None ? "no icon" : "question";
        Record("box " + caption + ", " + iconName + ": " + text);
    }
    bool AskYesNo(const std::string& text, const std::string& caption) override
    {
        question = text;
        Record("ask " + caption);
        return answerYes;
    }
    std::uint64_t WindowHandleValue() override { return window; }
    void CloseWindow() override { Record("close window"); }
    [[noreturn]] void EndProgram() override
    {
        Record("end program");
        throw ProgramEnded{};
    }

    // ---- UpdateHost: the program and its folder ---------------------------------------
    std::string RunningVersion() override { return version; }
    std::string ProgramFile() override { return programFile; }
    std::string ProgramFolder() override { return folder; }
    std::vector<std::string> ProgramArguments() override { return arguments; }
    void WriteUpdater() override
    {
        Record("write updater");
        if (updaterUnwritable) throw ui::Error("Cannot create file \"" + folder + "Upgrade.exe\". Access is denied");
        files[folder + "Upgrade.exe"] = "the carried updater";
    }
    void WriteFile(const std::string& path, const std::string& bytes) override
    {
        Record("write " + path);
        if (unwritable.count(path)) throw ui::Error("Cannot create file \"" + path + "\". Access is denied");
        files[path] = bytes;
    }
    std::int64_t FileSize64(const std::string& path) override
    {
        auto found = files.find(path);
        return found == files.end() ? 0 : std::int64_t(found->second.size());
    }
    std::int32_t FileSizeOrMinusOne(const std::string& path) override
    {
        auto found = files.find(path);
        return found == files.end() ? -1 : std::int32_t(found->second.size());
    }
    bool FileExists(const std::string& path) override { return Has(path); }
    void Decompress(const std::string& archivePath, const std::string& outputPath) override
    {
        decompressedTo = outputPath;
        Record("decompress " + archivePath);
        auto found = files.find(archivePath);
        if (found != files.end() && decompressWrites) files[outputPath] = Inflate(found->second);
    }
    bool IsInflationOf(const std::string& path, const std::string& gzipBytes) override
    {
        Record("verify " + path);
        auto found = files.find(path);
        return found != files.end() && found->second == Inflate(gzipBytes);
    }
    void StartProcess(const std::string& commandLine) override { Record("start " + commandLine); }

    // ---- UpdateHost: the network and the publisher's key ------------------------------
    bool Fetch(const std::string& url, std::size_t limit, std::string& body, std::uint32_t timeLimit) override
    {
        fetchLimits[url] = limit;
        fetchTimeLimits[url] = timeLimit;
        // A transfer that would outlast its limit ends there, failed.
        const auto duration = fetchDurations.find(url);
        const std::uint32_t takes = duration == fetchDurations.end() ? 0 : duration->second;
        const bool timedOut = timeLimit != 0 && takes > timeLimit;
        now += timedOut ? timeLimit : takes;
        Record("fetch " + url);
        auto found = web.find(url);
        if (timedOut || found == web.end() || found->second.size() > limit) return false;
        body = found->second;
        return true;
    }
    bool VerifySignature(const char* label, const std::string& data, const std::string& signature) override
    {
        const bool good = signature == Sign(label, data);
        Record(good ? "signature good" : "signature bad");
        return good;
    }
    std::string Sha256(const std::string& data) override { return Digest(data); }

    // ---- UpdateHost: time -----------------------------------------------------------
    std::uint32_t TickCount() override { return now; }
    void DelayWithMessages(std::uint32_t milliseconds) override
    {
        now += milliseconds + 1;  // it ends once more than the time given has passed
        Record("delay " + std::to_string(milliseconds));
        CheckClock();
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        now += milliseconds;
        Record("sleep " + std::to_string(milliseconds));
        CheckClock();
    }

private:
    void CheckClock() const
    {
        if (now > 3600 * 1000) throw ClockRanAway{};
    }
    void Record(const std::string& event)
    {
        events.push_back(event);
        eventTimes.push_back(now);
        if (onEvent) onEvent(event);
    }
};

}  // namespace velorin::testing

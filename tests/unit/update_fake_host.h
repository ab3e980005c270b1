// A fake main window, program, update server and publisher for the update
// check, on the tests' fake system: a web of addresses, the publisher's
// signature and digests as rules the tests can apply, and a record of
// everything the window would show and do.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fake_system.h"
#include "main/Paths.h"
#include "main/update/UpdateCheck.h"
#include "main/update/UpdateTexts.h"

namespace velorin::testing {

// What the fake's EndProgram raises to leave the check, as the process would
// end; not a std::exception, so no guard of the check can swallow it.
struct ProgramEnded {};

class FakeUpdateHost : public testing_fakes::FakeSystem,
                       public UpdateWindow,
                       public UpdateProgram,
                       public UpdateSource {
public:
    // ---- the fake world -------------------------------------------------------
    bool english = false;
    // A Go or a drop holds the controls.
    bool retrievalHolds = false;
    std::string folder = "C:\\Program Files\\Velorin\\";
    std::string programFile = folder + "Velorin.exe";
    std::string version = "1.0.0.0";
    std::vector<std::string> arguments;
    handover::WindowValue window = 172212;
    std::map<std::string, std::string> web;  // address -> body; absent: the transfer fails
    bool updaterUnwritable = false;
    // False: the inflation writes nothing (a disk that shows the file only later).
    bool inflationWrites = true;
    // How long a transfer of an address takes on the fake clock (0 when absent).
    std::map<std::string, std::uint32_t> fetchDurations;
    // The user stops the archive's download.
    bool archiveStopped = false;

    // The publisher's signature, the digest and the inflation, as rules the tests can apply.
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
    std::map<std::string, std::size_t> fetchLimits;
    std::map<std::string, std::uint32_t> fetchTimeLimits;
    std::string inflatedTo;  // the file the inflation was given
    bool panelShown = false;
    bool controlsHeld = false;
    std::string statusLine = kRestingStatusLine;
    std::string secondLine = kRestingSecondLine;

    UpdateHosts Hosts() { return {*this, *this, *this, *this}; }

    // ---- UpdateWindow ------------------------------------------------------------------
    bool English() override { return english; }
    bool RetrievalHoldsControls() override { return retrievalHolds; }
    void CheckAgainOnceControlsFree() override { Record("check again once the controls are free"); }
    bool TakeControls() override
    {
        if (retrievalHolds) return false;
        controlsHeld = true;
        Record("take controls");
        return true;
    }
    void GiveControlsBack() override
    {
        controlsHeld = false;
        panelShown = false;
        Record("give controls back");
    }
    void ShowBusyPanel() override
    {
        panelShown = true;
        Record("panel shown");
    }
    void HideBusyPanel() override
    {
        panelShown = false;
        Record("panel hidden");
    }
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
    void ClearPicture() override { Record("clear picture"); }
    handover::WindowValue Handle() override { return window; }
    void Close() override { Record("close window"); }
    [[noreturn]] void EndProgram() override
    {
        Record("end program");
        throw ProgramEnded{};
    }

    // ---- UpdateProgram ---------------------------------------------------------------
    std::string RunningVersion() override { return version; }
    std::string ProgramFile() override { return programFile; }
    std::vector<std::string> ProgramArguments() override { return arguments; }
    void WriteUpdater() override
    {
        Record("write updater");
        if (updaterUnwritable) throw ui::Error("Cannot create file \"" + folder + "Upgrade.exe\". Access is denied");
        files[handover::UpdaterFileOf(programFile)] = "the carried updater";
    }
    std::optional<std::string> InflateTo(const std::string& archive, const std::string& path) override
    {
        inflatedTo = path;
        Record("inflate to " + path);
        const std::string inflated = Inflate(archive);
        if (inflationWrites) files[path] = inflated;
        return Digest(inflated);
    }

    // ---- UpdateSource --------------------------------------------------------------------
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
    ui::WorkEnd FetchArchive(const std::string& url, std::size_t limit, std::string& body) override
    {
        if (archiveStopped) {
            Record("fetch " + url + " stopped by the user");
            return ui::WorkEnd::Cancelled;
        }
        return Fetch(url, limit, body, 0) ? ui::WorkEnd::Done : ui::WorkEnd::Failed;
    }
    bool VerifySignature(const char* label, const std::string& data, const std::string& signature) override
    {
        const bool good = signature == Sign(label, data);
        Record(good ? "signature good" : "signature bad");
        return good;
    }
    std::string Sha256(const std::string& data) override { return Digest(data); }
    std::optional<std::string> FileSha256(const std::string& path) override
    {
        Record("read back " + path);
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return Digest(found->second.content);
    }
};

}  // namespace velorin::testing

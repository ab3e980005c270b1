// The updater's whole job, driven by one timer: watch the program's window
// until it has gone, count down, then replace the program file with the
// ".new" file and start the program again.
//
// The replacement never leaves the folder without a complete program: the
// old file is first moved aside in the same folder (the attempt that may
// fail while something still holds it), then the new file is moved onto
// the program's name; if that fails the old file goes back where it was and
// the attempt is made again later. The set-aside copy goes once the new
// program is in place.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "handover/HandOverContract.h"
#include "toolkit/SystemHost.h"
#include "updater/Startup.h"
#include "updater/UpgradeHost.h"

namespace upgrade {

constexpr unsigned kWatchInterval = 100;       // ms, while the window is watched
constexpr unsigned kCountdownInterval = 1000;  // ms, counting down and attempting
constexpr unsigned kRestartedInterval = 5000;  // ms, from the restart to the close
constexpr int kCountdownSeconds = 5;
constexpr int kDeleteRetries = 5;  // after the first failure: 6 attempts in all
constexpr int kRenameRetryCountdown = 4;
// A wait marker that has not gone after this long is taken as forgotten:
// the updater starts the old program again and ends, rather than wait on
// with the program closed. The ".new" file stays, for the program's next
// start to clear away.
constexpr std::uint32_t kMarkerWaitBound = 10 * 60 * 1000;  // ms

class Upgrader {
public:
    Upgrader(UpgradeWindowHost& window, ui::SystemHost& system, const StartupArgs& args);
    Upgrader(const Upgrader&) = delete;
    Upgrader& operator=(const Upgrader&) = delete;

    void OnActivate();
    void OnTimer();
    // How one attempt to replace the program and restart it ended.
    enum class Attempt {
        Over,            // restarted, given up, waiting on the marker or for a held file
        CountDownAgain,  // the new file could not be moved in and the old program is back
    };
    Attempt ReplaceAndRestart();
    void OnAbortClick();
    // Whenever the window closes, by whatever path.
    void OnClose();

    std::string NewFile() const { return handover::NewProgramFileOf(ProgramFile); }
    std::string WaitMarker() const { return handover::WaitMarkerOf(ProgramFile); }
    // Where the old program waits while the new one is moved in.
    std::string SetAsideFile() const { return handover::SetAsideFileOf(ProgramFile); }
    std::string RestartCommandLine() const { return handover::RestartCommandLine(ProgramFile, ExtraArgs); }

    std::int32_t DeleteTries = 0;
    bool Restarted = false;
    std::int32_t SecondsLeft = 0;  // of the countdown shown before an attempt
    bool CountingDown = false;
    handover::WindowValue WatchedWindow = 0;
    std::string ProgramFile;
    std::string ProgramBase;
    std::string ExtraArgs;

private:
    void Watch();
    void CountDown();
    // False when the attempt ends here (retry later, or given up).
    bool MoveOldAside();
    void PutOldBack();
    void RemoveSetAside();
    void RestoreOldAttributes();
    // True while the marker holds the replacement within its bound.
    bool HeldByMarker();
    // Starts the program with its arguments; a refused start shows why.
    void Restart();

    UpgradeWindowHost& window_;
    ui::SystemHost& system_;
    std::optional<std::uint32_t> markerSeenAt_;
    std::optional<std::uint32_t> oldAttributes_;
    bool setAside_ = false;      // the old program lies under SetAsideFile()
    bool setAsideLeft_ = false;  // its removal failed; tried again later
    bool closed_ = false;
    bool inTick_ = false;
};

}  // namespace upgrade

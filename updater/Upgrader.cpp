#include "updater/Upgrader.h"

#include "updater/Messages.h"

namespace upgrade {

Upgrader::Upgrader(UpgradeWindowHost& window, ui::SystemHost& system, const StartupArgs& args)
    : WatchedWindow(args.WatchedWindow),
      ProgramFile(args.ProgramFile),
      ProgramBase(args.ProgramBase),
      ExtraArgs(args.ExtraArgs),
      window_(window),
      system_(system)
{
}

void Upgrader::OnActivate()
{
    window_.SetLabel(WaitingForEnd(ProgramBase));
}

void Upgrader::OnTimer()
{
    // A tick that arrives while messages run inside a tick waits for the next one.
    if (closed_ || inTick_) return;
    inTick_ = true;
    if (Restarted) {
        window_.Close();
        window_.SetTimerEnabled(false);
    } else if (CountingDown) {
        CountDown();
    } else {
        Watch();
    }
    inTick_ = false;
}

void Upgrader::Watch()
{
    if (window_.WindowTitleLength(WatchedWindow) != 0) return;
    window_.SetTimerEnabled(false);
    window_.SetLabel(Terminated(ProgramBase, kCountdownSeconds));
    window_.SetTimerInterval(kCountdownInterval);
    SecondsLeft = kCountdownSeconds;
    CountingDown = true;
    window_.SetTimerEnabled(true);
}

void Upgrader::CountDown()
{
    --SecondsLeft;
    if (SecondsLeft >= 1) {
        window_.SetLabel(Terminated(ProgramBase, SecondsLeft));
        return;
    }
    window_.SetLabel(kLoadingPleaseWait);
    system_.ProcessMessages();
    // Abort pressed while the text was showing: nothing more is done.
    if (closed_) return;
    if (ReplaceAndRestart() == Attempt::CountDownAgain) {
        // The old program is back in place; count down again, then retry.
        SecondsLeft = kRenameRetryCountdown;
        window_.SetTimerEnabled(true);
    }
}

bool Upgrader::HeldByMarker()
{
    if (!system_.FileExists(WaitMarker())) return false;
    const std::uint32_t now = system_.TickCount();
    if (!markerSeenAt_) markerSeenAt_ = now;
    if (now - *markerSeenAt_ < kMarkerWaitBound) {
        window_.SetLabel(WaitingForMarker(ProgramFile));
        return true;
    }
    // Nothing has been moved yet: the old program is whole where it was.
    window_.SetTimerEnabled(false);
    Restart();
    window_.Close();
    return true;
}

Upgrader::Attempt Upgrader::ReplaceAndRestart()
{
    if (HeldByMarker()) return Attempt::Over;
    window_.SetTimerEnabled(false);
    window_.SetLabel(kLoading);

    // After a failed put-back the old program already lies aside.
    if (!setAside_ && !MoveOldAside()) return Attempt::Over;

    if (const auto attributes = system_.Attributes(NewFile()))
        system_.SetAttributes(NewFile(), *attributes & ~ui::kReadOnlyAttribute);
    if (system_.RenameFile(NewFile(), ProgramFile, false) != 0) {
        window_.SetLabel(kRenameFailed);
        PutOldBack();
        return Attempt::CountDownAgain;
    }
    setAside_ = false;
    RestoreOldAttributes();
    RemoveSetAside();
    Restart();
    Restarted = true;
    window_.SetTimerInterval(kRestartedInterval);
    window_.SetTimerEnabled(true);
    return Attempt::Over;
}

bool Upgrader::MoveOldAside()
{
    oldAttributes_ = system_.Attributes(ProgramFile);
    if (oldAttributes_) system_.SetAttributes(ProgramFile, *oldAttributes_ & ~ui::kReadOnlyAttribute);
    // A set-aside copy left by an earlier run is replaced: the program it
    // held is the one still at ProgramFile.
    const std::uint32_t error = system_.RenameFile(ProgramFile, SetAsideFile(), true);
    if (error == 0) {
        setAside_ = true;
        return true;
    }
    // The old program stays exactly as it was, read-only bit included.
    RestoreOldAttributes();
    if (DeleteTries < kDeleteRetries) {
        ++DeleteTries;
        window_.SetTimerEnabled(true);
        return false;
    }
    system_.ShowBox({DeleteFailed(error, ProgramFile)});
    Restart();
    window_.Close();
    return false;
}

void Upgrader::PutOldBack()
{
    if (system_.RenameFile(SetAsideFile(), ProgramFile, false) != 0) return;  // tried again by the next attempt
    setAside_ = false;
    RestoreOldAttributes();
}

void Upgrader::RemoveSetAside()
{
    setAsideLeft_ = system_.RemoveFile(SetAsideFile()) != 0;
}

void Upgrader::RestoreOldAttributes()
{
    if (oldAttributes_) system_.SetAttributes(ProgramFile, *oldAttributes_);
}

void Upgrader::Restart()
{
    // The program gone and nothing brought back would look like a success:
    // a start the system refuses is said, with its reason.
    const std::uint32_t error = system_.StartProgram(RestartCommandLine());
    if (error != 0) system_.ShowBox({StartFailed(error, ProgramFile)});
}

void Upgrader::OnAbortClick()
{
    window_.Close();
}

void Upgrader::OnClose()
{
    if (closed_) return;
    closed_ = true;
    window_.SetTimerEnabled(false);
    if (setAside_) PutOldBack();
    // The old program may have held its file until now.
    if (setAsideLeft_) RemoveSetAside();
}

}  // namespace upgrade

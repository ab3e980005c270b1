#include "updater/Upgrader.h"

#include "updater/Messages.h"

namespace upgrade {

Upgrader::Upgrader(UpgradeHost& host, const StartupArgs& args)
    : WatchedWindow(args.WatchedWindow),
      ProgramFile(args.ProgramFile),
      ProgramBase(args.ProgramBase),
      ExtraArgs(args.ExtraArgs),
      host_(host)
{
}

void Upgrader::OnActivate()
{
    host_.SetLabel(WaitingForEnd(ProgramBase));
}

void Upgrader::OnTimer()
{
    // A tick that arrives while messages run inside a tick waits for the next one.
    if (closed_ || inTick_) return;
    inTick_ = true;
    if (Restarted) {
        host_.Close();
        host_.SetTimerEnabled(false);
    } else if (CountingDown) {
        CountDown();
    } else {
        Watch();
    }
    inTick_ = false;
}

void Upgrader::Watch()
{
    if (host_.WindowTitleLength(WatchedWindow) != 0) return;
    host_.SetTimerEnabled(false);
    host_.SetLabel(Terminated(ProgramBase, kCountdownSeconds));
    host_.SetTimerInterval(kCountdownInterval);
    SecondsLeft = kCountdownSeconds;
    CountingDown = true;
    host_.SetTimerEnabled(true);
}

void Upgrader::CountDown()
{
    --SecondsLeft;
    if (SecondsLeft >= 1) {
        host_.SetLabel(Terminated(ProgramBase, SecondsLeft));
        return;
    }
    host_.SetLabel(kLoadingPleaseWait);
    host_.ProcessMessages();
    // Abort pressed while the text was showing: nothing more is done.
    if (closed_) return;
    if (ReplaceAndRestart() == Attempt::CountDownAgain) {
        // The old program is back in place; count down again, then retry.
        SecondsLeft = kRenameRetryCountdown;
        host_.SetTimerEnabled(true);
    }
}

bool Upgrader::HeldByMarker()
{
    if (!host_.FileExists(WaitMarker())) return false;
    const std::uint32_t now = host_.TickCount();
    if (!markerSeenAt_) markerSeenAt_ = now;
    if (now - *markerSeenAt_ < kMarkerWaitBound) {
        host_.SetLabel(WaitingForMarker(ProgramBase));
        return true;
    }
    // Nothing has been moved yet: the old program is whole where it was.
    host_.SetTimerEnabled(false);
    host_.StartProgram(RestartCommandLine());
    host_.Close();
    return true;
}

Upgrader::Attempt Upgrader::ReplaceAndRestart()
{
    if (HeldByMarker()) return Attempt::Over;
    host_.SetTimerEnabled(false);
    host_.SetLabel(kLoading);

    // After a failed put-back the old program already lies aside.
    if (!setAside_ && !MoveOldAside()) return Attempt::Over;

    if (const auto attributes = host_.GetAttributes(NewFile()))
        host_.SetAttributes(NewFile(), *attributes & ~kReadOnly);
    if (host_.RenameFile(NewFile(), ProgramFile, false) != 0) {
        host_.SetLabel(kRenameFailed);
        PutOldBack();
        return Attempt::CountDownAgain;
    }
    setAside_ = false;
    RestoreOldAttributes();
    RemoveSetAside();
    host_.StartProgram(RestartCommandLine());
    Restarted = true;
    host_.SetTimerInterval(kRestartedInterval);
    host_.SetTimerEnabled(true);
    return Attempt::Over;
}

bool Upgrader::MoveOldAside()
{
    oldAttributes_ = host_.GetAttributes(ProgramFile);
    if (oldAttributes_) host_.SetAttributes(ProgramFile, *oldAttributes_ & ~kReadOnly);
    // A set-aside copy left by an earlier run is replaced: the program it
    // held is the one still at ProgramFile.
    const std::uint32_t error = host_.RenameFile(ProgramFile, SetAsideFile(), true);
    if (error == 0) {
        setAside_ = true;
        return true;
    }
    // The old program stays exactly as it was, read-only bit included.
    RestoreOldAttributes();
    if (DeleteTries < kDeleteRetries) {
        ++DeleteTries;
        host_.SetTimerEnabled(true);
        return false;
    }
    host_.ShowMessage(DeleteFailed(error, ProgramFile));
    host_.StartProgram(RestartCommandLine());
    host_.Close();
    return false;
}

void Upgrader::PutOldBack()
{
    if (host_.RenameFile(SetAsideFile(), ProgramFile, false) != 0) return;  // tried again by the next attempt
    setAside_ = false;
    RestoreOldAttributes();
}

void Upgrader::RemoveSetAside()
{
    setAsideLeft_ = host_.RemoveFile(SetAsideFile()) != 0;
}

void Upgrader::RestoreOldAttributes()
{
    if (oldAttributes_) host_.SetAttributes(ProgramFile, *oldAttributes_);
}

void Upgrader::OnAbortClick()
{
    host_.Close();
}

void Upgrader::OnClose()
{
    if (closed_) return;
    closed_ = true;
    host_.SetTimerEnabled(false);
    if (setAside_) PutOldBack();
    // The old program may have held its file until now.
    if (setAsideLeft_) RemoveSetAside();
}

}  // namespace upgrade

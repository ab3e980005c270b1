#include "main/update/HandOver.h"

#include "main/Paths.h"
#include "main/update/UpdateTexts.h"

namespace velorin {

namespace {

// The host ends the process here; nothing after this call runs.
void EndForMissingUpdater(const UpdateHosts& h)
{
    h.window.ShowBox(kUpdaterMissing, kUpdaterMissingCaption, BoxIcon::Error);
    h.window.EndProgram();
}

}  // namespace

bool HandOverToUpdater(const UpdateHosts& h)
{
    h.window.SetStatusLine(kStatusRestarting.In(h.window.English()));
    const std::string programFile = h.program.ProgramFile();
    const std::string updater = handover::UpdaterFileOf(programFile);
    h.system.Wait(kSettleWait);
    h.system.Wait(kSettledWait);
    if (!h.system.FileExists(updater)) {
        EndForMissingUpdater(h);
        return false;
    }
    h.system.Wait(kBeforeStartWait);

    if (h.system.FileExists(handover::NewProgramFileOf(programFile))) {
        const std::vector<std::string> arguments = h.program.ProgramArguments();
        if (!h.system.FileExists(updater)) {
            EndForMissingUpdater(h);
            return false;
        }
        // An updater that the system refuses to start would leave the user
        // with the program gone and nothing coming back.
        if (h.system.StartProgram(handover::UpdaterCommandLine(h.window.Handle(), programFile, arguments)) != 0)
            return false;
    }
    h.window.Close();
    return true;
}

}  // namespace velorin

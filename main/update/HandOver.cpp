#include "main/update/HandOver.h"

#include "main/update/UpdateTexts.h"

namespace velorin {

namespace {

// The host ends the process here; nothing after this call runs.
void EndForMissingUpdater(const UpdateHosts& hosts)
{
    hosts.system.ShowBox({kUpdaterMissing, kUpdaterMissingCaption, ui::BoxIcon::Error});
    hosts.window.EndProgram();
}

}  // namespace

bool HandOverToUpdater(const UpdateHosts& hosts)
{
    hosts.window.SetStatusLine(kStatusRestarting.In(hosts.window.English()));
    const std::string programFile = hosts.program.ProgramFile();
    const std::string updater = handover::UpdaterFileOf(programFile);
    hosts.system.Wait(kSettleWait);
    hosts.system.Wait(kSettledWait);
    if (!hosts.system.FileExists(updater)) {
        EndForMissingUpdater(hosts);
        return false;
    }
    hosts.system.Wait(kBeforeStartWait);

    if (hosts.system.FileExists(handover::NewProgramFileOf(programFile))) {
        const std::vector<std::string> arguments = hosts.program.ProgramArguments();
        if (!hosts.system.FileExists(updater)) {
            EndForMissingUpdater(hosts);
            return false;
        }
        // An updater that the system refuses to start would leave the user
        // with the program gone and nothing coming back.
        if (hosts.system.StartProgram(handover::UpdaterCommandLine(hosts.window.Handle(), programFile, arguments)) != 0)
            return false;
    }
    hosts.window.Close();
    return true;
}

}  // namespace velorin

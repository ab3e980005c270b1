#include "main/update/HandOver.h"

#include "main/update/UpdateTexts.h"
#include "toolkit/Arguments.h"

namespace velorin {

namespace {

// The file must keep its size over this wait before it counts as complete.
constexpr std::uint32_t kSettleWait = 5000;       // ms, messages handled
constexpr std::uint32_t kSettledSleep = 2000;     // ms, plain sleep
constexpr std::uint32_t kBeforeStartWait = 2000;  // ms, messages handled

bool BoundReached(UpdateHost& host, std::uint32_t since)
{
    return host.TickCount() - since >= kReadinessBound;
}

std::string UpdaterPath(UpdateHost& host)
{
    return host.ProgramFolder() + kUpdaterFileName;
}

// The host ends the process here; nothing after this call runs.
void EndForMissingUpdater(UpdateHost& host)
{
    host.ShowBox(kUpdaterMissing, kUpdaterMissingCaption, BoxIcon::Error);
    host.EndProgram();
}

// True when the new program file exists, is not empty and keeps its size over
// the settling wait, and the updater is there to take it. The size is read
// again until it is back to its first reading; that loop, too, gives up once
// kReadinessBound has passed since `boundStart`.
bool NewFileIsReady(UpdateHost& host, std::uint32_t boundStart)
{
    const std::string newFile = NewProgramFileOf(host.ProgramFile());
    bool ready = host.FileExists(newFile);
    if (host.FileSizeOrMinusOne(newFile) == 0) return false;

    const std::int32_t firstSize = host.FileSizeOrMinusOne(newFile);
    const std::uint32_t deadline = host.TickCount() + kSettleWait;
    // Unsigned tick arithmetic survives the counter's wrap.
    const std::uint32_t remaining = deadline - host.TickCount();
    if (remaining <= kSettleWait) host.DelayWithMessages(remaining);
    for (;;) {
        host.ProcessMessages();
        if (host.FileSizeOrMinusOne(newFile) == firstSize) break;
        if (BoundReached(host, boundStart)) return false;
        host.DelayWithMessages(kSizeRecheckInterval);
    }
    if (host.FileSizeOrMinusOne(newFile) == firstSize)
        host.Sleep(kSettledSleep);
    else
        ready = false;

    if (ready && !host.FileExists(UpdaterPath(host))) {
        EndForMissingUpdater(host);
        return false;
    }
    return ready;
}

bool StartUpdater(UpdateHost& host)
{
    if (!host.FileExists(NewProgramFileOf(host.ProgramFile()))) return false;
    const std::vector<std::string> arguments = host.ProgramArguments();
    if (!host.FileExists(UpdaterPath(host))) {
        EndForMissingUpdater(host);
        return false;
    }
    host.StartProcess(
        UpdaterCommandLine(host.ProgramFolder(), host.WindowHandleValue(), host.ProgramFile(), arguments));
    return true;
}

}  // namespace

std::string NewProgramFileOf(const std::string& programFile)
{
    if (programFile.size() <= 4) return programFile;
    return programFile.substr(0, programFile.size() - 4) + ".new";
}

std::string UpdaterCommandLine(const std::string& programFolder, std::uint64_t window, const std::string& programFile,
                               const std::vector<std::string>& arguments)
{
    return "\"" + programFolder + kUpdaterFileName + "\" " + std::to_string(window) + " \"" + programFile + "\"" +
           ui::JoinExtraArgs(arguments, 0);
}

bool HandOverToUpdater(UpdateHost& host)
{
    host.SetStatusLine(kStatusRestarting.In(host.English()));
    const std::uint32_t start = host.TickCount();
    for (;;) {
        host.ProcessMessages();
        if (NewFileIsReady(host, start)) break;
        if (BoundReached(host, start)) return false;
        // An empty file fails the check at once: wait rather than spin.
        host.DelayWithMessages(kSizeRecheckInterval);
    }
    host.DelayWithMessages(kBeforeStartWait);
    // As when the updater cannot be started at all: the window closes
    // regardless, and the next start offers the update again.
    StartUpdater(host);
    host.CloseWindow();
    return true;
}

}  // namespace velorin

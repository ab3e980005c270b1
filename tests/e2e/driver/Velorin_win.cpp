/*
 * Starts the program in a test's folder and returns once its main window handles messages and, if
 * asked, its update check has ended. That end is seen from two sides: the server's log and the
 * status line in the window.
 */
#include "driver/Velorin_win.h"

#include <stdexcept>

#include "driver/UpdateServer_win.h"
#include "main/ControlIds.h"

namespace e2e {

namespace {

size_t ManifestSignatureRequests(UpdateServer& server)
{
    if (!server.Running()) return 0;
    size_t count = 0;
    for (const std::string& path : server.Http().Paths()) count += path == "/velorin/version.txt.sig";
    return count;
}

}  // namespace

RunningVelorin StartVelorin(const TempFolder& folder, const std::string& arguments, bool waitForUpdateCheck,
                            const std::string& programName)
{
    UpdateServer& server = UpdateServer::Get();
    if (waitForUpdateCheck) server.Start();
    // Counted before the program starts, since the log may hold requests of earlier runs: with 2
    // logged, the wait below needs a third.
    const size_t asked = ManifestSignatureRequests(server);
    const std::string exe = folder / programName;
    // A program already in the folder is kept, so a second start runs the file as the first left
    // it.
    if (!FileExists(exe)) folder.CopyProgram("Velorin.exe", programName);
    RunningVelorin app;
    app.process = Process::Start("\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments), folder.Path());
    app.window = WaitForWindow(app.process.Id(), velorin::ids::kMainWindowClass);
    if (!app.window) throw std::runtime_error("Velorin's window did not appear");
    Sync(app.window);
    if (waitForUpdateCheck) {
        // The check empties the busy panel's status line before it asks the
        // server, and fills it again once it has the signed answer.
        const HWND status = app[velorin::ids::BusyStatusLabel];
        if (!WaitUntil([&] { return ManifestSignatureRequests(server) > asked && !Text(status).empty(); }, kPatience))
            throw std::runtime_error("Velorin's update check did not end");
    }
    return app;
}

}  // namespace e2e

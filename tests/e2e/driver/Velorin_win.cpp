#include "driver/Velorin_win.h"

#include <stdexcept>

#include "main/ControlIds.h"

namespace e2e {

RunningVelorin StartVelorin(const TempFolder& folder, const std::string& arguments)
{
    const std::string exe = folder / "Velorin.exe";
    if (!FileExists(exe)) folder.CopyProgram("Velorin.exe");
    RunningVelorin app;
    app.process = Process::Start("\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments), folder.Path());
    app.window = WaitForWindow(app.process.Id(), velorin::ids::kMainWindowClass);
    if (!app.window) throw std::runtime_error("Velorin's window did not appear");
    Sync(app.window);
    return app;
}

}  // namespace e2e

// Program entry of Upgrade.
#include <windows.h>

#include "toolkit/Application_win.h"
#include "updater/UpgradeWindow_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    ui::Application& app = ui::Application::Get();
    app.SetTitle("Velorin Upgrade");
    {
        // Created hidden: the first idle moment shows it.
        upgrade::UpgradeWindow form;
        form.Create();
        app.Run();
        form.Destroy();
    }
    return 0;
}

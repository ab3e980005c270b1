// Program entry of Velorin.
#include <windows.h>

#include "main/MainWindow_win.h"
#include "toolkit/Application_win.h"

// Runs the main window through its life; the inner scope ends the form after Destroy, before the
// program returns.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    ui::Application& app = ui::Application::Get();
    app.SetTitle("Velorin");
    {
        velorin::MainWindow form;
        form.Create();
        form.Show();
        app.Run();
        form.Destroy();
    }
    return 0;
}

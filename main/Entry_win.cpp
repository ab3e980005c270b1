// Program entry of Velorin.
#include <windows.h>

#include "main/Form1_win.h"
#include "toolkit/Application_win.h"

// Runs the window from creation to destruction; the form is registered through SetForm1 before
// Create and unregistered after Destroy, while it still exists.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    ui::Application& app = ui::Application::Get();
    app.SetTitle("Velorin");
    {
        velorin::TForm1 form;
        velorin::SetForm1(&form);
        form.Create();
        form.Show();
        app.Run();
        form.Destroy();
        velorin::SetForm1(nullptr);
    }
    return 0;
}

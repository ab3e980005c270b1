// The donation link and the hand pointer over the donation pictures.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "main/Form1_win.h"
#include "main/window/Donation.h"

namespace velorin {

void TForm1::Label3DblClick()
{
    // The shell may hand the address to an extension through COM.
    ui::Application::Get().StartOle();
    ShellExecuteA(Handle(), nullptr, DonationAddress().c_str(), nullptr, nullptr, SW_SHOW);
}

void TForm1::FormMouseMove()
{
    // The pointer's own position, so every bound control gives the same answer.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(Handle(), &p);
    const int dpi = ui::Application::Get().Dpi();
    const int x = MulDiv(p.x, 96, dpi), y = MulDiv(p.y, 96, dpi);
    SetCursor(IsHandPointerArea(x, y) ? LoadCursor(nullptr, IDC_HAND) : nullptr);
}

}  // namespace velorin

// The donation link and the hand pointer over the donation pictures.
#include <windows.h>

#include "main/MainWindow_win.h"
#include "main/window/Donation.h"
#include "toolkit/StartProgram_win.h"

namespace velorin {

void MainWindow::OnDonateDoubleClick()
{
    // The shell may hand the address to an extension through COM.
    ui::Application::Get().StartOle();
    ui::OpenWithShell(Handle(), DonationAddress());
}

void MainWindow::OnPointerMove()
{
    // The pointer's own position, so every bound control gives the same answer.
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(Handle(), &p);
    SetCursor(IsHandPointerArea(p.x, p.y, LayoutDpi()) ? LoadCursor(nullptr, IDC_HAND) : nullptr);
}

}  // namespace velorin

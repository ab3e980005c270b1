// The main window's life cycle: clean-up of an earlier update, carried
// libraries, drop target, caption; stored language and the update trigger.
#include <windows.h>

#include <shellapi.h>

#include "main/MainWindow_win.h"
#include "main/window/CarriedFiles_win.h"
#include "main/window/IniFile_win.h"
#include "main/window/Language.h"
#include "toolkit/Files_win.h"

namespace velorin {

namespace {

struct CarriedLibrary {
    const char* resourceName;
    const char* resourceType;
    const char* fileName;
};

// Written at start when missing, in this order.
constexpr CarriedLibrary kCarriedLibraries[] = {
    {"libeay32", "RC_DATA1", "libeay32.dll"},
    {"libssl32", "RC_DATA2", "libssl32.dll"},
    {"ssleay32", "RC_DATA3", "ssleay32.dll"},
    {"TUTIL32", "RC_DATA0", "TUTIL32.DLL"},
};

}  // namespace

void MainWindow::OnCreate()
{
    // What an earlier update may have left behind; the names are fixed.
    ui::DeleteIfExists(programFolder_ + "Upgrade.exe");
    ui::DeleteIfExists(programFolder_ + "Velorin.new");
    ui::DeleteIfExists(programFolder_ + "Velorin.gz");
    // The copy of the previous program that the updater sets aside while it
    // puts the new one in place; it only stays when it was still in use.
    ui::DeleteIfExists(programFile_ + ".old");

    for (const CarriedLibrary& library : kCarriedLibraries) {
        const std::string target = programFolder_ + library.fileName;
        if (!ui::FileExists(target)) SaveResourceAsFile(library.resourceName, library.resourceType, target);
    }

    DragAcceptFiles(Handle(), TRUE);
    SetCaption("Velorin Version: " + GetFileVersionString(programFile_));
}

void MainWindow::OnShow()
{
    const std::string stored = ReadIniValue(programFolder_ + kConfigFileName, kConfigSection, kConfigKey, "");
    LanguageBox.SetItemIndex(ItemIndexForStored(stored));
    OnLanguageChange();
    PostMessageA(Handle(), WM_VELORIN_UPDATECHECK, 0, 0);
}

void MainWindow::OnClose()
{
    // Velorin.new stays: the updater may still need it.
    ui::DeleteIfExists(programFolder_ + "Upgrade.exe");
    ui::DeleteIfExists(programFolder_ + "Velorin.gz");
}

void MainWindow::OnDestroy()
{
    DragAcceptFiles(Handle(), FALSE);
}

}  // namespace velorin

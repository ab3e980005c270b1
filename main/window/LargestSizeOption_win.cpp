// The "largest size" check box: the retrieval reads it at each picture step
// (Retrieval_win.cpp); here it is kept in config.ini as the user changes it
// and given back at start.
#include "main/MainWindow_win.h"
#include "main/OwnFiles.h"
#include "main/window/Language.h"
#include "main/window/StoredOptions.h"
#include "toolkit/IniFile_win.h"

namespace velorin {

void MainWindow::OnLargestSizeClick()
{
    ui::WriteIniValue(programFolder_ + kConfigFileName, kConfigSection, kLargestSizeKey,
                      StoredLargestSize(LargestSizeBox.Checked()));
}

void MainWindow::RestoreLargestSize()
{
    LargestSizeBox.SetChecked(
        LargestSizeFromStored(ui::ReadIniValue(programFolder_ + kConfigFileName, kConfigSection, kLargestSizeKey, "")));
}

}  // namespace velorin

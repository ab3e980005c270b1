// The "largest size" check box: the retrieval reads it at each picture step
// (Retrieval_win.cpp); here it is kept in config.ini as the user changes it
// and given back at start.
#include "main/MainWindow_win.h"
#include "main/OwnFiles.h"
#include "main/window/IniFile_win.h"
#include "main/window/Language.h"
#include "main/window/StoredOptions.h"

namespace velorin {

void MainWindow::OnLargestSizeClick()
{
    WriteIniValue(programFolder_ + kConfigFileName, kConfigSection, kLargestSizeKey,
                  StoredLargestSize(LargestSizeBox.Checked()));
}

void MainWindow::RestoreLargestSize()
{
    LargestSizeBox.SetChecked(
        LargestSizeFromStored(ReadIniValue(programFolder_ + kConfigFileName, kConfigSection, kLargestSizeKey, "")));
}

}  // namespace velorin

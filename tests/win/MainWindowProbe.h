// The main window keeps its controls to itself; the Windows-side tests
// look at them and work them through this probe, its one friend outside
// the window's own helpers.
#pragma once
#include "main/MainWindow_win.h"

namespace velorin {

struct MainWindowProbe {
    explicit MainWindowProbe(MainWindow& form)
        : EraseButton(form.EraseButton),
          SaveButton(form.SaveButton),
          GoButton(form.GoButton),
          LanguageBox(form.LanguageBox),
          LargestSizeBox(form.LargestSizeBox),
          AddressEdit(form.AddressEdit),
          BusyPanel(form.BusyPanel),
          PictureBox(form.PictureBox)
    {
    }

    ui::Button& EraseButton;
    ui::Button& SaveButton;
    ui::Button& GoButton;
    ui::ComboBox& LanguageBox;
    ui::CheckBox& LargestSizeBox;
    ui::Edit& AddressEdit;
    ui::Panel& BusyPanel;
    ui::Image& PictureBox;
};

}  // namespace velorin

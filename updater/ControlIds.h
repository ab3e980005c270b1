// Control identifiers of Upgrade's window, shared with the end-to-end driver.
#pragma once

namespace upgrade::ids {

constexpr char kWindowClass[] = "TUpgradeForm";

enum : int {
    Bevel1 = 2001,
    Label1,
    Button2,
};

}  // namespace upgrade::ids

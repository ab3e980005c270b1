// What the updater's decisions need of its own window, beside the system
// they share with the other parts (toolkit/SystemHost.h): the Win32 window
// carries it out, unit tests give a fake.
#pragma once
#include <cstdint>
#include <string>

#include "handover/HandOverContract.h"

namespace upgrade {

class UpgradeWindowHost {
public:
    virtual ~UpgradeWindowHost() = default;

    // Title length of the watched window; 0 when it has none or no longer exists.
    virtual int WindowTitleLength(handover::WindowValue window) = 0;
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual void SetTimerInterval(unsigned milliseconds) = 0;
    virtual void SetLabel(const std::string& text) = 0;
    // Closes the window, which ends the updater; the window calls OnClose.
    virtual void Close() = 0;
};

}  // namespace upgrade

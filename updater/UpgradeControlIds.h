// Control identifiers of Upgrade's window, shared with the end-to-end
// driver, and the table of its controls.
#pragma once

namespace upgrade::ids {

// Velorin and tests may look for the window by this class name: it stays
// whatever the C++ class is called.
constexpr char kWindowClass[] = "TUpgradeForm";

enum : int {
    Frame = 2001,
    StatusLabel,
    AbortButton,
};

// A member of the window that has no window of its own.
constexpr int kNoWindow = 0;
// Placeholders of the table, one for each thing a row may lack: a caption,
// a handler (with the file of handlers), a name in the window's original form
// (a control added since).
constexpr char kNoCaption[] = "—";
constexpr char kNoHandler[] = "—";
constexpr char kNoFormName[] = "—";

// One control of Upgrade's window. Upgrade speaks English only: its
// captions are the same in both columns.
struct ControlEntry {
    int id;                   // kNoWindow for a member without a window
    const char* name;         // the member of UpgradeWindow
    const char* french;       // its caption at start
    const char* english;      // the same: Upgrade has no French texts
    const char* job;          // what it is for
    const char* handlers;     // the UpgradeWindow handlers bound to it, separated by blanks
    const char* handlerFile;  // where those handlers are defined
    const char* formName;     // its name in the window's original form
};

// Every control of Upgrade's window.
constexpr ControlEntry kControls[] = {
    {StatusLabel, "StatusLabel", "Label1", "Label1", "the one status line: waiting, counting down, loading, errors",
     kNoHandler, kNoHandler, "Label1"},
    {AbortButton, "AbortButton", "Abort", "Abort", "closes the window at once, which ends the updater", "OnAbortClick",
     "updater/UpgradeWindow_win.cpp", "Button2"},
    {Frame, "Frame", kNoCaption, kNoCaption, "etched frame around the status line", kNoHandler, kNoHandler, "Bevel1"},
    {kNoWindow, "StepTimer", kNoCaption, kNoCaption,
     "drives the whole job: watches the program's window, counts down, replaces and restarts", "OnTimer",
     "updater/UpgradeWindow_win.cpp", "Timer1"},
};

}  // namespace upgrade::ids

// Files that the shell drops on a window (WM_DROPFILES).
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <string>
#include <vector>

namespace ui {

// Lets the shell drop files on the window, or stops it. This is what the
// shell's DragAcceptFiles does, the window's WS_EX_ACCEPTFILES style, set
// here without it: the shell's library (and the two it brings) then loads at
// the first drop, not while the program starts.
void AcceptDroppedFiles(HWND window, bool accept);

// A drop, released when this goes, on every way out of the handler that
// received it.
class DroppedFiles {
public:
    explicit DroppedFiles(HDROP drop) : drop_(drop) {}
    ~DroppedFiles() { DragFinish(drop_); }
    DroppedFiles(const DroppedFiles&) = delete;
    DroppedFiles& operator=(const DroppedFiles&) = delete;

    // The dropped files' paths, in UTF-8, in the order the shell gives them.
    std::vector<std::string> Paths() const;

private:
    HDROP drop_;
};

}  // namespace ui

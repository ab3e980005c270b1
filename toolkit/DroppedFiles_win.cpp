/*
 * Switches a window's acceptance of drops through its extended style, and reads the paths out of a
 * drop while its handle is still held.
 */
#include "toolkit/DroppedFiles_win.h"

#include <algorithm>

#include "toolkit/WideText_win.h"

namespace ui {

void AcceptDroppedFiles(HWND window, bool accept)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
    const LONG_PTR wanted = accept ? style | WS_EX_ACCEPTFILES : style & ~LONG_PTR(WS_EX_ACCEPTFILES);
    if (wanted != style) SetWindowLongPtrW(window, GWL_EXSTYLE, wanted);
}

std::vector<std::string> DroppedFiles::Paths() const
{
    std::vector<std::string> paths;
    // This index asks for the number of files, not for a name.
    const UINT count = DragQueryFileW(drop_, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        const UINT length = DragQueryFileW(drop_, index, nullptr, 0);
        // The length leaves out the terminator: 10 characters need a buffer of 11.
        std::vector<wchar_t> buffer(size_t(length) + 1, L'\0');
        const UINT got = DragQueryFileW(drop_, index, buffer.data(), length + 1);
        paths.push_back(Narrow(std::wstring_view(buffer.data(), std::min<size_t>(got, length))));
    }
    return paths;
}

}  // namespace ui

// Lets a benchmark time a picture from a click to the screen without
// polling. When the environment variable VELORIN_PAINT_NOTIFY holds a window
// handle (in decimal), a picture box that has just painted a picture posts
// that window kPicturePaintedMessage with the box's control id as wParam.
// Without the variable, as in every ordinary run, nothing is posted.
#pragma once
#include <windows.h>

namespace ui {

constexpr wchar_t kPaintNotifyVariable[] = L"VELORIN_PAINT_NOTIFY";
constexpr UINT kPicturePaintedMessage = WM_APP + 0x1B0;

void ReportPicturePainted(int controlId);

}  // namespace ui

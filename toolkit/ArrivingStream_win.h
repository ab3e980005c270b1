// Arriving bytes (ArrivingBytes.h) as the COM stream a system decoder reads
// from: a read waits for bytes that have not come yet, and fails once the
// transfer has failed or the reader was stopped; seeking only moves the
// position. The bytes must outlive the stream and whatever holds it.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <objidl.h>

#include "toolkit/ArrivingBytes.h"
#include "toolkit/ComRef_win.h"

namespace ui {

ComRef<IStream> MakeArrivingStream(ArrivingBytes& bytes);

}  // namespace ui

// The one way the window thread waits: it keeps handling the window's
// messages and otherwise sleeps in the system until there is something to
// do, so the window never freezes and no processor is kept busy.
#pragma once
#include <windows.h>

#include <cstdint>

#include "toolkit/Error.h"

namespace ui {

// The one message pump of the window thread: handles the pending window
// messages, then raises Abandoned if they closed the program, so that no
// caller goes on working for a window that has gone.
void HandleMessages();

// Handles the window messages until `object` is signalled (true) or
// `timeoutMs` has passed (false). `object` may be nullptr: a plain delay that
// still answers the window. Raises Abandoned once the program is closing,
// after the messages that closed it have been handled.
bool WaitWithMessages(HANDLE object, DWORD timeoutMs = INFINITE);

// Handles the window messages until the tick count has moved on by more than
// `milliseconds` since the call (an unsigned 32-bit difference, so a wrap of
// the counter does no harm). Raises Abandoned once the program is closing.
void DelayWithMessages(uint32_t milliseconds);

}  // namespace ui

/* A library that does nothing: it stands in the program folder under the
   name of a library that other software may look for, and loads cleanly. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}

#include "toolkit/Resource_win.h"

#include <windows.h>

#include "toolkit/Error.h"
#include "toolkit/Format.h"

namespace ui {

std::string_view ResourceBytes(const char* name, const char* type)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, name, type);
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const char* bytes = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes) throw Error(FormatText("Resource %s not found", {name}));
    return {bytes, SizeofResource(module, info)};
}

}  // namespace ui

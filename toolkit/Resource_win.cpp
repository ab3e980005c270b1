#include "toolkit/Resource_win.h"

#include <windows.h>

#include "toolkit/Error.h"
#include "toolkit/Format.h"
#include "toolkit/WideText_win.h"

namespace ui {

namespace {

// A resource name or type as the system takes it: a number stays a number.
class ResourceId {
public:
    explicit ResourceId(const char* id) : number_(IS_INTRESOURCE(id)), text_(number_ ? std::wstring() : Widen(id))
    {
        if (number_) id_ = reinterpret_cast<const wchar_t*>(id);
    }
    const wchar_t* Get() const { return number_ ? id_ : text_.c_str(); }

private:
    bool number_;
    std::wstring text_;
    const wchar_t* id_ = nullptr;
};

}  // namespace

std::string_view ResourceBytes(const char* name, const char* type)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, ResourceId(name).Get(), ResourceId(type).Get());
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const char* bytes = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes) throw Error(FormatText("Resource %s not found", {name}));
    return {bytes, SizeofResource(module, info)};
}

}  // namespace ui

/*
 * Looks up resources in the running program's own module and returns views into them, and reads
 * the fixed version block of a file given by path, where a failure gives an empty result instead
 * of an error.
 */
#include "toolkit/Resource_win.h"

#include <windows.h>

#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Files_win.h"
#include "toolkit/Format.h"
#include "toolkit/WideText_win.h"

namespace ui {

namespace {

// A resource name or type as the system takes it: a number stays a number.
class ResourceId {
public:
    // number_ is declared before text_ and so is set first, which the choice here relies on: a
    // numeric id is no address and must not be read as text.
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
    // Both temporaries live until the call returns, so the pointers from Get() hold for the
    // lookup.
    HRSRC info = FindResourceW(module, ResourceId(name).Get(), ResourceId(type).Get());
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const char* bytes = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    if (!bytes) throw Error(FormatText("Resource %s not found", {name}));
    return {bytes, SizeofResource(module, info)};
}

std::optional<FileVersion> FileVersionOf(const std::string& path)
{
    const std::wstring file = SystemPath(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return std::nullopt;
    std::vector<char> buffer(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, buffer.data())) return std::nullopt;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    return FileVersion{fixed->dwFileVersionMS, fixed->dwFileVersionLS};
}

}  // namespace ui

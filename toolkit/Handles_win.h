// Owners of the system's handles. Each wrapper closes its handle exactly
// once: it can be moved but never copied, since a copy would close the same
// handle twice.
//
// <winhttp.h> is left out (under MinGW it cannot share a file with
// <wininet.h>): the internet handle declares its closing call here and
// defines it in WinHttpHandle_win.cpp.
#pragma once
#include <windows.h>

#include <bcrypt.h>

namespace ui {

template <class Traits>
class UniqueHandle {
public:
    using Value = typename Traits::Value;

    UniqueHandle() noexcept : value_(Traits::None()) {}
    explicit UniqueHandle(Value value) noexcept : value_(value) {}
    UniqueHandle(UniqueHandle&& other) noexcept : value_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Reset(); }

    Value Get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::None(); }

    // Gives the handle up without closing it.
    Value Release() noexcept
    {
        const Value value = value_;
        value_ = Traits::None();
        return value;
    }
    // Closes the handle held, if any, and takes `value`.
    void Reset(Value value = Traits::None()) noexcept
    {
        const Value old = value_;
        value_ = value;
        if (old != Traits::None()) Traits::Close(old);
    }
    // For the calls that hand a new handle back through a pointer: closes the
    // handle held and returns where the new one goes.
    Value* Receive() noexcept
    {
        Reset();
        return &value_;
    }

private:
    Value value_;
};

// Kernel objects that say "none" with nullptr: threads, processes, events.
struct KernelHandleTraits {
    using Value = HANDLE;
    static Value None() noexcept { return nullptr; }
    static void Close(Value value) noexcept { CloseHandle(value); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// Files opened by CreateFile, which says "none" with INVALID_HANDLE_VALUE.
struct FileHandleTraits {
    using Value = HANDLE;
    static Value None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Value value) noexcept { CloseHandle(value); }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

// Directory searches opened by FindFirstFile.
struct FindHandleTraits {
    using Value = HANDLE;
    static Value None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Value value) noexcept { FindClose(value); }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

struct BCryptAlgorithmTraits {
    using Value = BCRYPT_ALG_HANDLE;
    static Value None() noexcept { return nullptr; }
    static void Close(Value value) noexcept { BCryptCloseAlgorithmProvider(value, 0); }
};
using BCryptAlgorithm = UniqueHandle<BCryptAlgorithmTraits>;

struct BCryptKeyTraits {
    using Value = BCRYPT_KEY_HANDLE;
    static Value None() noexcept { return nullptr; }
    static void Close(Value value) noexcept { BCryptDestroyKey(value); }
};
using BCryptKey = UniqueHandle<BCryptKeyTraits>;

struct BCryptHashTraits {
    using Value = BCRYPT_HASH_HANDLE;
    static Value None() noexcept { return nullptr; }
    static void Close(Value value) noexcept { BCryptDestroyHash(value); }
};
using BCryptHash = UniqueHandle<BCryptHashTraits>;

// Memory that the system allocated with LocalAlloc on the caller's behalf
// (CryptDecodeObjectEx, FormatMessage).
template <class T>
struct LocalMemoryTraits {
    using Value = T*;
    static Value None() noexcept { return nullptr; }
    static void Close(Value value) noexcept { LocalFree(static_cast<HLOCAL>(value)); }
};
template <class T>
using LocalMemory = UniqueHandle<LocalMemoryTraits<T>>;

// Handles of WinHTTP (HINTERNET is a plain pointer in both internet headers).
struct WinHttpHandleTraits {
    using Value = void*;
    static Value None() noexcept { return nullptr; }
    static void Close(Value value) noexcept;  // WinHttpCloseHandle, in WinHttpHandle_win.cpp
};
using WinHttpHandle = UniqueHandle<WinHttpHandleTraits>;

}  // namespace ui

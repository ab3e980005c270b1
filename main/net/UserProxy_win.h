// The user's proxy settings, as the browser uses them, for the web transfers.
#pragma once
#include <windows.h>
// after windows.h, which it needs
#include <winhttp.h>

#include <string>

namespace velorin {

// A string the system hands over in memory of its global heap, freed with
// its owner.
struct GlobalText {
    wchar_t* text = nullptr;
    GlobalText() = default;
    explicit GlobalText(wchar_t* owned) : text(owned) {}
    GlobalText(const GlobalText&) = delete;
    GlobalText& operator=(const GlobalText&) = delete;
    ~GlobalText()
    {
        if (text) GlobalFree(text);
    }
};

// The user's proxy settings, as the browser uses them.
struct UserProxy {
    GlobalText proxy, bypass, script;
    bool detect = false;

    // Reads them now; all empty when the system has none.
    UserProxy();
};

// Asks a proxy script (or the network, when the user set detection on)
// which proxy serves `url`; false when there is no script or it failed (the
// transfer then goes direct). Only then does a transfer wait for that answer.
bool ScriptedProxy(const UserProxy& settings, const std::wstring& url, WINHTTP_PROXY_INFO& info);

}  // namespace velorin

#include "main/net/UserProxy_win.h"

#include <atomic>

#include "toolkit/Handles_win.h"

namespace velorin {

namespace {

// One session serves every look-up, so the library can keep the proxy
// script it found or fetched from one transfer to the next.
HINTERNET LookupSession()
{
    static const ui::WinHttpHandle session(
        WinHttpOpen(L"Velorin", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    return session.Get();
}

// Automatic detection is on by default, and on most networks it finds no
// proxy script: each attempt then costs a DHCP query and a name look-up
// before the transfer may start. Once it has found nothing it is not tried
// again while the program runs.
std::atomic<bool> g_detectionFoundNothing{false};

}  // namespace

UserProxy::UserProxy()
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return;
    proxy.text = config.lpszProxy;
    bypass.text = config.lpszProxyBypass;
    script.text = config.lpszAutoConfigUrl;
    detect = config.fAutoDetect != FALSE;
}

bool ScriptedProxy(const UserProxy& settings, const std::wstring& url, WINHTTP_PROXY_INFO& info)
{
    const bool detecting = !settings.script.text;
    if (detecting && (!settings.detect || g_detectionFoundNothing)) return false;
    HINTERNET session = LookupSession();
    if (!session) return false;
    WINHTTP_AUTOPROXY_OPTIONS options{};
    options.fAutoLogonIfChallenged = TRUE;
    if (settings.script.text) {
        options.dwFlags = WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = settings.script.text;
    } else {
        options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (WinHttpGetProxyForUrl(session, url.c_str(), &options, &info)) return true;
    if (detecting) g_detectionFoundNothing = true;
    return false;
}

}  // namespace velorin

#include "main/net/UserProxy_win.h"

#include "toolkit/Handles_win.h"

namespace velorin {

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
    if (!settings.script.text && !settings.detect) return false;
    ui::WinHttpHandle session(
        WinHttpOpen(L"Velorin", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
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
    return WinHttpGetProxyForUrl(session.Get(), url.c_str(), &options, &info) != FALSE;
}

}  // namespace velorin

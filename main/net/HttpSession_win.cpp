/*
 * Opens asynchronous WinHTTP sessions, keeps them in a map for later transfers, and turns the
 * library's callbacks into events a waiting thread can watch. SessionFor installs OnTransferStatus
 * on each session, and handles made from that session inherit it. The context of a request is a
 * heap-allocated share of its StepReport: the callback writes a step's result there, then signals
 * the report's event.
 */
#include "main/net/HttpSession_win.h"

#include <map>
#include <mutex>
#include <string>

namespace velorin {

namespace {

void CALLBACK OnTransferStatus(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length)
{
    auto* share = reinterpret_cast<SharedReport*>(context);
    if (!share) return;  // the session and connection handles carry no context
    StepReport& report = **share;
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            SetEvent(report.done.Get());
            break;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
            // The count is stored before the event is set, so the thread that wakes finds it in
            // place; the other results keep the same order.
            report.bytesAvailable = *static_cast<const DWORD*>(information);
            SetEvent(report.done.Get());
            break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            report.bytesRead = length;
            SetEvent(report.done.Get());
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            report.failed = true;
            SetEvent(report.done.Get());
            break;
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            delete share;  // the last report of the request handle
            break;
    }
}

constexpr DWORD kReportedStatuses = WINHTTP_CALLBACK_FLAG_SENDREQUEST_COMPLETE |
                                    WINHTTP_CALLBACK_FLAG_HEADERS_AVAILABLE | WINHTTP_CALLBACK_FLAG_DATA_AVAILABLE |
                                    WINHTTP_CALLBACK_FLAG_READ_COMPLETE | WINHTTP_CALLBACK_FLAG_REQUEST_ERROR |
                                    WINHTTP_CALLBACK_FLAG_HANDLES;

}  // namespace

// Returns a handle the map owns, which the caller must not close, or null when the set-up fails; a
// failed session is not stored, so the next call tries again.
HINTERNET SessionFor(const HttpProfile& profile, const UserProxy* settings)
{
    // Without the user's settings, the machine's default proxy.
    DWORD access = WINHTTP_ACCESS_TYPE_DEFAULT_PROXY;
    const wchar_t* proxy = WINHTTP_NO_PROXY_NAME;
    const wchar_t* bypass = WINHTTP_NO_PROXY_BYPASS;
    if (settings && settings->proxy.text) {
        access = WINHTTP_ACCESS_TYPE_NAMED_PROXY;
        proxy = settings->proxy.text;
        if (settings->bypass.text) bypass = settings->bypass.text;
    } else if (settings) {
        // Settings that name no proxy mean a direct connection, unlike a null `settings`, which
        // leaves the choice to the machine's default.
        access = WINHTTP_ACCESS_TYPE_NO_PROXY;
    }
    // Everything passed to WinHttpOpen that can differ goes into the key, so a changed proxy or
    // bypass list gets a session of its own.
    const std::wstring key = std::to_wstring(access) + L'\n' + profile.userAgent + L'\n' + (proxy ? proxy : L"") +
                             L'\n' + (bypass ? bypass : L"");
    static std::mutex lock;
    // Never freed: a session may still serve a closing request's callback
    // when the process ends.
    static auto* sessions = new std::map<std::wstring, HINTERNET>;
    // Held through the set-up too, so two threads asking for the same key cannot both open a
    // session.
    std::lock_guard<std::mutex> hold(lock);
    auto found = sessions->find(key);
    if (found != sessions->end()) return found->second;
    ui::WinHttpHandle session(WinHttpOpen(profile.userAgent, access, proxy, bypass, WINHTTP_FLAG_ASYNC));
    if (!session) return nullptr;
    if (!WinHttpSetTimeouts(session.Get(), kPhaseTimeoutMs, kPhaseTimeoutMs, kPhaseTimeoutMs, kPhaseTimeoutMs))
        return nullptr;
    if (WinHttpSetStatusCallback(session.Get(), OnTransferStatus, kReportedStatuses, 0) ==
        WINHTTP_INVALID_STATUS_CALLBACK)
        return nullptr;
    return (*sessions)[key] = session.Release();
}

}  // namespace velorin

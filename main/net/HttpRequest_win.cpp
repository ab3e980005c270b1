#include "main/net/HttpRequest_win.h"

#include <algorithm>

#include "main/net/HttpRules.h"

namespace velorin {

bool HttpRequest::UseScriptedProxy(const UserProxy& settings, const std::wstring& url)
{
    WINHTTP_PROXY_INFO info{};
    if (!ScriptedProxy(settings, url, info)) return true;  // no script, or it failed: go direct
    // The answer's strings are ours to free: these free them on the way out,
    // once the request holds its own copy of the option.
    const GlobalText ownedProxy(info.lpszProxy), ownedBypass(info.lpszProxyBypass);
    return WinHttpSetOption(request_.Get(), WINHTTP_OPTION_PROXY, &info, sizeof(info)) != FALSE;
}

bool HttpRequest::Open(const Endpoint& endpoint)
{
    if (!report_->done) return false;
    std::optional<UserProxy> proxy;
    if (profile_.userProxy) proxy.emplace();
    const HINTERNET session = SessionFor(profile_, proxy ? &*proxy : nullptr);
    if (!session) return false;
    connection_.Reset(WinHttpConnect(session, endpoint.host.c_str(), endpoint.port, 0));
    if (!connection_) return false;
    request_.Reset(WinHttpOpenRequest(connection_.Get(), L"GET", endpoint.target.c_str(), L"HTTP/1.1",
                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                      endpoint.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request_) return false;
    if (!profile_.followRedirects) {
        DWORD disabled = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(request_.Get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof(disabled)))
            return false;
    }
    if (profile_.decodeContent) {
        // Systems without the option send no Accept-Encoding, so nothing comes compressed.
        DWORD decode = WINHTTP_DECOMPRESSION_FLAG_ALL;
        WinHttpSetOption(request_.Get(), WINHTTP_OPTION_DECOMPRESSION, &decode, sizeof(decode));
    }
    if (proxy && !UseScriptedProxy(*proxy, endpoint.url)) return false;
    // The wait for the answer's head has a time-out of its own, infinite unless set.
    DWORD headTimeout = kPhaseTimeoutMs;
    if (!WinHttpSetOption(request_.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headTimeout, sizeof(headTimeout)))
        return false;
    auto share = std::make_unique<SharedReport>(report_);
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(share.get());
    if (!WinHttpSetOption(request_.Get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context))) return false;
    share.release();  // from now on the callback frees it, when the request handle closes
    context_ = context;
    return true;
}

DWORD HttpRequest::WaitBound() const
{
    const DWORD now = GetTickCount();
    DWORD bound = std::min<DWORD>(kStepBoundMs, pace_.TimeLeft(now));
    if (timeLimit_) {
        const DWORD spent = now - started_;
        bound = std::min<DWORD>(bound, spent >= timeLimit_ ? 0 : timeLimit_ - spent);
    }
    return bound;
}

// A step that does not end within its bound fails the transfer: the server
// is too slow, or the transfer has had its time.
bool HttpRequest::WaitForStep()
{
    const HANDLE events[] = {report_->done.Get(), cancelled_};
    if (WaitForMultipleObjects(2, events, FALSE, WaitBound()) != WAIT_OBJECT_0) return false;
    return !report_->failed;
}

bool HttpRequest::Send()
{
    if (!WinHttpSendRequest(request_.Get(), profile_.requestHeaders, DWORD(-1), WINHTTP_NO_REQUEST_DATA, 0, 0,
                            context_))
        return false;
    return WaitForStep();
}

bool HttpRequest::ReceiveHead()
{
    if (!WinHttpReceiveResponse(request_.Get(), nullptr)) return false;
    return WaitForStep();
}

bool HttpRequest::StatusIsSuccess()
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!WinHttpQueryHeaders(request_.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return false;
    return IsSuccessStatus(int(status));
}

// True when the library decodes the body, so the declared length, which
// counts the bytes as sent, says nothing of what arrives.
bool HttpRequest::Decoded()
{
    if (!profile_.decodeContent) return false;
    DWORD size = 0;
    WinHttpQueryHeaders(request_.Get(), WINHTTP_QUERY_CONTENT_ENCODING, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    return GetLastError() != ERROR_WINHTTP_HEADER_NOT_FOUND;
}

bool HttpRequest::DeclaredLength(std::optional<uint64_t>& length)
{
    length.reset();
    if (Decoded()) return true;
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!WinHttpQueryHeaders(request_.Get(), WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                             WINHTTP_NO_HEADER_INDEX))
        return GetLastError() == ERROR_WINHTTP_HEADER_NOT_FOUND;
    std::string narrow;
    for (size_t i = 0; i < size / sizeof(wchar_t); ++i) {
        if (text[i] > 0x7E) return false;
        narrow += char(text[i]);
    }
    length = ParseContentLength(narrow);
    return length.has_value();
}

// Each round asks how much has arrived, then reads exactly that. A read of
// more than has arrived may wait inside the call for the rest (Wine's does,
// when part of it is there), where no cancel reaches it and a server that
// trickles holds it for as long as it likes; the wait for more belongs to
// the query, which the library runs on its own thread.
bool HttpRequest::ReadBody(size_t limit, std::string& body, ui::WorkProgress* progress)
{
    for (;;) {
        if (!WinHttpQueryDataAvailable(request_.Get(), nullptr)) return false;
        if (!WaitForStep()) return false;
        const DWORD available = std::min(report_->bytesAvailable, kPieceSize);
        if (available == 0) return true;  // the end of the body
        if (available > limit - body.size()) return false;
        if (!WinHttpReadData(request_.Get(), report_->piece.data(), available, nullptr)) return false;
        if (!WaitForStep()) return false;
        const DWORD count = report_->bytesRead;
        if (count == 0) return true;
        if (count > limit - body.size()) return false;
        body.append(report_->piece.data(), count);
        pace_.Received(GetTickCount(), body.size());
        if (progress) progress->done = body.size();
    }
}

bool Transfer(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit, const Endpoint& endpoint, size_t limit,
              std::string& body, ui::WorkProgress* progress)
{
    HttpRequest request(profile, cancelled, timeLimit);
    if (!request.Open(endpoint) || !request.Send() || !request.ReceiveHead() || !request.StatusIsSuccess())
        return false;
    std::optional<uint64_t> declared;
    if (!request.DeclaredLength(declared)) return false;
    if (declared && *declared > limit) return false;
    if (declared) body.reserve(size_t(*declared));
    if (progress && declared) progress->total = std::int64_t(*declared);
    if (!request.ReadBody(limit, body, progress)) return false;
    if (profile.emptyBodyFails && body.empty()) return false;
    return !declared || body.size() == *declared;
}

}  // namespace velorin

#include "main/net/HttpRequest_win.h"

#include <algorithm>

#include "main/net/HttpRules.h"
#include "main/net/ReadAhead.h"

namespace velorin {

bool HttpRequest::UseScriptedProxy(const UserProxy& settings, const std::wstring& url)
{
    WINHTTP_PROXY_INFO info{};
    if (!ScriptedProxy(settings, url, info)) return true;  // no script, or it failed: go direct
    // The answer's strings are ours to free: these free them on the way out,
    // once the request holds its own copy of the option.
    const GlobalText ownedProxy(info.lpszProxy), ownedBypass(info.lpszProxyBypass);
    return WinHttpSetOption(Request(), WINHTTP_OPTION_PROXY, &info, sizeof(info)) != FALSE;
}

bool HttpRequest::Open(const Endpoint& endpoint)
{
    if (!report_->done) return false;
    std::optional<UserProxy> proxy;
    if (profile_.userProxy) proxy.emplace();
    const HINTERNET session = SessionFor(profile_, proxy ? &*proxy : nullptr);
    if (!session) return false;
    Handles& handles = *handles_;
    handles.connection.Reset(WinHttpConnect(session, endpoint.host.c_str(), endpoint.port, 0));
    if (!handles.connection) return false;
    handles.request.Reset(WinHttpOpenRequest(handles.connection.Get(), L"GET", endpoint.target.c_str(), L"HTTP/1.1",
                                             WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                             endpoint.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!handles.request) return false;
    if (!profile_.followRedirects) {
        DWORD disabled = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(Request(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof(disabled))) return false;
    }
    if (profile_.decodeContent) {
        // Systems without the option send no Accept-Encoding, so nothing comes compressed.
        DWORD decode = WINHTTP_DECOMPRESSION_FLAG_ALL;
        WinHttpSetOption(Request(), WINHTTP_OPTION_DECOMPRESSION, &decode, sizeof(decode));
    }
    if (proxy && !UseScriptedProxy(*proxy, endpoint.url)) return false;
    // The wait for the answer's head has a time-out of its own, infinite unless set.
    DWORD headTimeout = kPhaseTimeoutMs;
    if (!WinHttpSetOption(Request(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headTimeout, sizeof(headTimeout)))
        return false;
    auto share = std::make_unique<SharedReport>(report_);
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(share.get());
    if (!WinHttpSetOption(Request(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context))) return false;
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
// is too slow, or the transfer has had its time. The cancel comes first: a
// step that has ended too (as each does at once while a server trickles)
// does not hide it.
bool HttpRequest::WaitForStep()
{
    const HANDLE events[] = {cancelled_, report_->done.Get()};
    if (WaitForMultipleObjects(2, events, FALSE, WaitBound()) != WAIT_OBJECT_0 + 1) return false;
    return !report_->failed;
}

// What a read on the pool's thread holds: the handles, and the report whose
// buffer the library fills.
struct HttpRequest::ReadCall {
    std::shared_ptr<Handles> handles;
    SharedReport report;
    DWORD count;
};

bool HttpRequest::StartRead(DWORD count)
{
    auto call = std::make_unique<ReadCall>(ReadCall{handles_, report_, count});
    // A call that may wait as long as the server makes it.
    if (!QueueUserWorkItem(&HttpRequest::RunRead, call.get(), WT_EXECUTELONGFUNCTION)) return false;
    call.release();  // RunRead frees it
    return true;
}

DWORD WINAPI HttpRequest::RunRead(void* data)
{
    const std::unique_ptr<ReadCall> call(static_cast<ReadCall*>(data));
    StepReport& report = *call->report;
    // A read refused at once is told by no callback.
    if (!WinHttpReadData(call->handles->request.Get(), report.piece.data(), call->count, nullptr)) {
        report.failed = true;
        SetEvent(report.done.Get());
    }
    return 0;
}

bool HttpRequest::Send()
{
    if (!WinHttpSendRequest(Request(), profile_.requestHeaders, DWORD(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, context_))
        return false;
    return WaitForStep();
}

bool HttpRequest::ReceiveHead()
{
    if (!WinHttpReceiveResponse(Request(), nullptr)) return false;
    return WaitForStep();
}

bool HttpRequest::StatusIsSuccess()
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!WinHttpQueryHeaders(Request(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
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
    WinHttpQueryHeaders(Request(), WINHTTP_QUERY_CONTENT_ENCODING, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    return GetLastError() != ERROR_WINHTTP_HEADER_NOT_FOUND;
}

// True when a read of what has arrived may still wait inside the call (see
// the class): the body has a transfer coding, chunked whenever there is one,
// or the library decodes it.
bool HttpRequest::ReadsMayWait()
{
    if (Decoded()) return true;
    DWORD size = 0;
    WinHttpQueryHeaders(Request(), WINHTTP_QUERY_TRANSFER_ENCODING, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    return GetLastError() != ERROR_WINHTTP_HEADER_NOT_FOUND;
}

bool HttpRequest::DeclaredLength(std::optional<uint64_t>& length)
{
    length.reset();
    if (Decoded()) return true;
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!WinHttpQueryHeaders(Request(), WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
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

namespace {

// Microseconds on the performance counter, for the pace of reads.
std::uint64_t NowUs()
{
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return std::uint64_t(now.QuadPart / frequency) * 1000000u +
           std::uint64_t(now.QuadPart % frequency) * 1000000u / std::uint64_t(frequency);
}

}  // namespace

// Each round reads what has arrived: it asks how much that is, then reads
// exactly that, so the wait for more belongs to the query, which the library
// runs on its own thread, and a read that may wait all the same (see the
// class) does so on the pool's. While the body comes fast, a round asks for
// a whole piece instead (ReadAhead.h), on the pool's thread: the library then
// fills it in one call rather than in one round through its callback for
// every few kilobytes.
bool HttpRequest::ReadBody(size_t limit, std::string& body, ui::WorkProgress* progress, ui::ArrivingBytes* arriving)
{
    const bool readsMayWait = ReadsMayWait();
    ReadAhead ahead(NowUs());
    for (;;) {
        if (ahead.Ahead()) {
            // One byte past the limit at most, to see a body that goes beyond it.
            const DWORD ask = DWORD(std::min<size_t>(kReadAheadBytes, limit - body.size() + 1));
            if (!StartRead(ask) || !WaitForStep()) return false;
        } else {
            if (!WinHttpQueryDataAvailable(Request(), nullptr)) return false;
            if (!WaitForStep()) return false;
            const DWORD available = std::min(report_->bytesAvailable, kPieceSize);
            if (available == 0) return true;  // the end of the body
            if (available > limit - body.size()) return false;
            const bool started = readsMayWait ? StartRead(available)
                                              : WinHttpReadData(Request(), report_->piece.data(), available, nullptr);
            if (!started || !WaitForStep()) return false;
        }
        const DWORD count = report_->bytesRead;
        if (count == 0) return true;
        if (count > limit - body.size()) return false;
        body.append(report_->piece.data(), count);
        ahead.Read(NowUs(), count);
        pace_.Received(GetTickCount(), body.size());
        if (progress) progress->done = body.size();
        if (arriving) arriving->Grew(body.size());
    }
}

namespace {

constexpr uint64_t kArrivingAtLeast = 256 * 1024;

}  // namespace

bool Transfer(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit, const Endpoint& endpoint, size_t limit,
              std::string& body, ui::WorkProgress* progress, ui::ArrivingBytes* arriving)
{
    HttpRequest request(profile, cancelled, timeLimit);
    if (!request.Open(endpoint) || !request.Send() || !request.ReceiveHead() || !request.StatusIsSuccess())
        return false;
    std::optional<uint64_t> declared;
    if (!request.DeclaredLength(declared)) return false;
    if (declared && *declared > limit) return false;
    if (declared) body.reserve(size_t(*declared));
    if (progress && declared) progress->total = std::int64_t(*declared);
    // Reserved whole, the body stays where it is while it grows. One that
    // comes and is decoded in a few milliseconds is read once whole: a
    // reader on another thread would cost about as much as it saves.
    if (arriving && declared && *declared >= kArrivingAtLeast) arriving->Begin(body.data(), size_t(*declared));
    if (!request.ReadBody(limit, body, progress, arriving)) return false;
    if (profile.emptyBodyFails && body.empty()) return false;
    return !declared || body.size() == *declared;
}

}  // namespace velorin

#include "main/net/HttpTransfer_win.h"

#include <windows.h>

#include <winhttp.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "main/net/HttpEndpoint_win.h"
#include "main/net/HttpRules.h"
#include "main/net/TransferPace.h"
#include "main/net/UserProxy_win.h"
#include "toolkit/Error.h"

namespace velorin {

namespace {

// Every phase of a transfer (name lookup, connection, sending, the wait for
// the answer, each wait for more of the body) may last 30 seconds. A healthy
// server on the slowest line sends something far more often than that, and
// a dead one holds the update check for half a minute at most; the user can
// close the program at any moment anyway, which cancels the transfer.
constexpr int kPhaseTimeoutMs = 30000;
// The library enforces the time-outs above; this bound only covers a step
// whose completion the library would never report.
constexpr DWORD kStepBoundMs = 2 * kPhaseTimeoutMs;

// Each read asks for up to this much: every read is a round through the
// library's callback, so large pieces keep a picture of megabytes from
// costing hundreds of rounds.
constexpr DWORD kPieceSize = 1 << 20;

// What the library reports about the step in progress. The library's
// callback may still run after a cancelled transfer has returned, until the
// request handle has closed, so the callback holds a share of this state of
// its own, given up when the request handle closes.
struct StepReport {
    ui::KernelHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    bool failed = false;
    DWORD bytesAvailable = 0;
    DWORD bytesRead = 0;
    // The body's pieces land here, in memory that outlives a cancelled transfer.
    std::vector<char> piece = std::vector<char>(kPieceSize);
};
using SharedReport = std::shared_ptr<StepReport>;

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

// One GET in the library's asynchronous mode: the calling thread waits for
// each step or for the cancel event, whichever comes first. Synchronous
// calls cannot be cancelled: under Wine, closing the request handle from
// another thread leaves a call blocked on a silent server until its time-out.
// Here each request and connection handle is used and closed on the calling
// thread only.
class Request {
public:
    // `timeLimit`: milliseconds the whole transfer may take, 0 for no bound
    // beyond the library's time-outs and the slowest pace.
    Request(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit)
        : profile_(profile), cancelled_(cancelled), timeLimit_(timeLimit)
    {
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool Open(const Endpoint& endpoint);
    bool Send();
    bool ReceiveHead();
    bool StatusIsSuccess();
    // False when the declared length is malformed; nothing when none is
    // declared or when it counts compressed bytes that arrive decoded.
    bool DeclaredLength(std::optional<uint64_t>& length);
    // Appends what comes until the end of the body; false beyond `limit`.
    bool ReadBody(size_t limit, std::string& body);

private:
    bool WaitForStep();
    bool UseScriptedProxy(const UserProxy& settings, const std::wstring& url);
    bool Decoded();

    // How long the next wait may last: the step's own bound, the time the
    // pace allows with nothing more arriving, and what is left of the limit.
    DWORD WaitBound() const;

    const HttpProfile& profile_;
    HANDLE cancelled_;
    const DWORD timeLimit_;
    const DWORD started_ = GetTickCount();
    TransferPace pace_{started_};
    SharedReport report_ = std::make_shared<StepReport>();
    DWORD_PTR context_ = 0;  // the callback's share of the report
    // Closed in the reverse order: request, then connection. The session is
    // the process's (SessionFor).
    ui::WinHttpHandle connection_;
    ui::WinHttpHandle request_;
};

// The library's sessions, one for each way of reaching the web (user agent
// and proxy settings), made at the first transfer that needs one and kept
// for the process's life: a session costs a round of set-up, and the
// transfers of a Go, then of the next one, all go the same way. A session
// serves any number of requests, from any thread; each request carries its
// own share of the callback's state.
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
        access = WINHTTP_ACCESS_TYPE_NO_PROXY;
    }
    const std::wstring key = std::to_wstring(access) + L'\n' + profile.userAgent + L'\n' + (proxy ? proxy : L"") +
                             L'\n' + (bypass ? bypass : L"");
    static std::mutex lock;
    // Never freed: a session may still serve a closing request's callback
    // when the process ends.
    static auto* sessions = new std::map<std::wstring, HINTERNET>;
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

bool Request::UseScriptedProxy(const UserProxy& settings, const std::wstring& url)
{
    WINHTTP_PROXY_INFO info{};
    if (!ScriptedProxy(settings, url, info)) return true;  // no script, or it failed: go direct
    // The answer's strings are ours to free: these free them on the way out,
    // once the request holds its own copy of the option.
    const GlobalText ownedProxy(info.lpszProxy), ownedBypass(info.lpszProxyBypass);
    return WinHttpSetOption(request_.Get(), WINHTTP_OPTION_PROXY, &info, sizeof(info)) != FALSE;
}

bool Request::Open(const Endpoint& endpoint)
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

DWORD Request::WaitBound() const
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
bool Request::WaitForStep()
{
    const HANDLE events[] = {report_->done.Get(), cancelled_};
    if (WaitForMultipleObjects(2, events, FALSE, WaitBound()) != WAIT_OBJECT_0) return false;
    return !report_->failed;
}

bool Request::Send()
{
    if (!WinHttpSendRequest(request_.Get(), profile_.requestHeaders, DWORD(-1), WINHTTP_NO_REQUEST_DATA, 0, 0,
                            context_))
        return false;
    return WaitForStep();
}

bool Request::ReceiveHead()
{
    if (!WinHttpReceiveResponse(request_.Get(), nullptr)) return false;
    return WaitForStep();
}

bool Request::StatusIsSuccess()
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
bool Request::Decoded()
{
    if (!profile_.decodeContent) return false;
    DWORD size = 0;
    WinHttpQueryHeaders(request_.Get(), WINHTTP_QUERY_CONTENT_ENCODING, WINHTTP_HEADER_NAME_BY_INDEX,
                        WINHTTP_NO_OUTPUT_BUFFER, &size, WINHTTP_NO_HEADER_INDEX);
    return GetLastError() != ERROR_WINHTTP_HEADER_NOT_FOUND;
}

bool Request::DeclaredLength(std::optional<uint64_t>& length)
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
bool Request::ReadBody(size_t limit, std::string& body)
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
    }
}

// The whole transfer; `body` receives what came, complete or not.
bool Transfer(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit, const Endpoint& endpoint, size_t limit,
              std::string& body)
{
    Request request(profile, cancelled, timeLimit);
    if (!request.Open(endpoint) || !request.Send() || !request.ReceiveHead() || !request.StatusIsSuccess())
        return false;
    std::optional<uint64_t> declared;
    if (!request.DeclaredLength(declared)) return false;
    if (declared && *declared > limit) return false;
    if (declared) body.reserve(size_t(*declared));
    if (!request.ReadBody(limit, body)) return false;
    if (profile.emptyBodyFails && body.empty()) return false;
    return !declared || body.size() == *declared;
}

}  // namespace

const HttpProfile kUpdateServerProfile{
    .userAgent = L"Mozilla/3.0 (compatible; Indy Library)",
    .requestHeaders = L"Accept: text/html, */*\r\n",
    .webAddresses = false,
    .followRedirects = false,
    .userProxy = false,
    .decodeContent = false,
    .emptyBodyFails = false,
};

// A browser's agent and headers: photo sites may serve a reduced page to
// agents they do not know. "no-cache" asks proxies for the page as it is
// now, as a browser's reload does (the library itself keeps no cache).
const HttpProfile kWebProfile{
    .userAgent = L"Mozilla/5.0 (Windows NT 10.0; Win64; x64)",
    .requestHeaders = L"Accept: */*\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n",
    .webAddresses = true,
    .followRedirects = true,
    .userProxy = true,
    .decodeContent = true,
    .emptyBodyFails = true,
};

HttpTransfer::HttpTransfer(const HttpProfile& profile)
    : profile_(profile), cancelled_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!cancelled_) throw ui::Error("Cannot create the transfer's cancel event");
}

void HttpTransfer::Cancel()
{
    SetEvent(cancelled_.Get());
}

bool HttpTransfer::Get(const std::string& url, size_t limit, std::string& body, std::uint32_t timeLimit)
{
    body.clear();
    const std::optional<Endpoint> endpoint = profile_.webAddresses ? WebEndpoint(url) : PlainHttpEndpoint(url);
    if (!endpoint || WaitForSingleObject(cancelled_.Get(), 0) == WAIT_OBJECT_0) return false;
    try {
        std::string received;
        if (!Transfer(profile_, cancelled_.Get(), timeLimit, *endpoint, limit, received)) return false;
        body.swap(received);
        return true;
    } catch (const std::exception&) {
        return false;  // no memory for the body
    }
}

FetchWorker::FetchWorker(const std::string& url, size_t limit, const HttpProfile& profile, Afterwards afterwards,
                         std::uint32_t timeLimit)
    : url_(url), limit_(limit), timeLimit_(timeLimit), afterwards_(std::move(afterwards)), transfer_(profile)
{
}

bool FetchWorker::Fetch(const std::string& url, size_t limit, std::string& body)
{
    return transfer_.Get(url, limit, body, timeLimit_);
}

void FetchWorker::Execute()
{
    succeeded_ = Fetch(url_, limit_, body_);
    if (succeeded_ && afterwards_ && !StopRequested()) afterwards_(body_);
}

bool FetchWithMessages(const std::string& url, size_t limit, std::string& body, const HttpProfile& profile,
                       std::uint32_t timeLimit)
{
    body.clear();
    ui::Joined<FetchWorker> worker(url, limit, profile, nullptr, timeLimit);
    worker.RunWithMessages();
    if (!worker.Succeeded()) return false;
    body.swap(worker.Body());
    return true;
}

}  // namespace velorin

#include "main/update/HttpGet_win.h"

#include <windows.h>

#include <winhttp.h>

#include <memory>
#include <optional>
#include <vector>

#include "main/update/HttpRules.h"
#include "toolkit/Error.h"
#include "toolkit/Worker_win.h"

namespace velorin {

namespace {

constexpr wchar_t kUserAgent[] = L"Mozilla/3.0 (compatible; Indy Library)";
constexpr wchar_t kAcceptHeader[] = L"Accept: text/html, */*";

// Every phase of a transfer (name lookup, connection, sending, the wait for
// the answer, each wait for more of the body) may last 30 seconds. A healthy
// server on the slowest line sends something far more often than that, and
// a dead one holds the update check for half a minute at most; the user can
// close the program at any moment anyway, which cancels the transfer.
constexpr int kPhaseTimeoutMs = 30000;
// The library enforces the time-outs above; this bound only covers a step
// whose completion the library would never report.
constexpr DWORD kStepBoundMs = 2 * kPhaseTimeoutMs;

constexpr DWORD kPieceSize = 65536;

// What the library reports about the step in progress. The library's
// callback may still run after a cancelled transfer has returned, until the
// request handle has closed, so the callback holds a share of this state of
// its own, given up when the request handle closes.
struct StepReport {
    ui::KernelHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    bool failed = false;
    DWORD bytesRead = 0;
    // The body's pieces land here, in memory that outlives a cancelled transfer.
    std::vector<char> piece = std::vector<char>(kPieceSize);
};
using SharedReport = std::shared_ptr<StepReport>;

void CALLBACK OnTransferStatus(HINTERNET, DWORD_PTR context, DWORD status, void*, DWORD length)
{
    auto* share = reinterpret_cast<SharedReport*>(context);
    if (!share) return;  // the session and connection handles carry no context
    StepReport& report = **share;
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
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
                                    WINHTTP_CALLBACK_FLAG_HEADERS_AVAILABLE | WINHTTP_CALLBACK_FLAG_READ_COMPLETE |
                                    WINHTTP_CALLBACK_FLAG_REQUEST_ERROR | WINHTTP_CALLBACK_FLAG_HANDLES;

// The parsed address holds printable ASCII only.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// One GET in the library's asynchronous mode: the calling thread waits for
// each step or for the cancel event, whichever comes first. Synchronous
// calls cannot be cancelled: under Wine, closing the request handle from
// another thread leaves a call blocked on a silent server until its time-out.
// Here every handle is used and closed on the calling thread only.
class Request {
public:
    explicit Request(HANDLE cancelled) : cancelled_(cancelled) {}
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool Open(const HttpAddress& address);
    bool Send();
    bool ReceiveHead();
    bool StatusIsSuccess();
    // False when the declared length is malformed; nothing when none is declared.
    bool DeclaredLength(std::optional<uint64_t>& length);
    // Appends what comes until the end of the body; false beyond `limit`.
    bool ReadBody(size_t limit, std::string& body);

private:
    bool WaitForStep();

    HANDLE cancelled_;
    SharedReport report_ = std::make_shared<StepReport>();
    DWORD_PTR context_ = 0;  // the callback's share of the report
    // Closed in the reverse order: request, connection, session.
    ui::WinHttpHandle session_;
    ui::WinHttpHandle connection_;
    ui::WinHttpHandle request_;
};

bool Request::Open(const HttpAddress& address)
{
    if (!report_->done) return false;
    session_.Reset(WinHttpOpen(kUserAgent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    if (!session_) return false;
    if (!WinHttpSetTimeouts(session_.Get(), kPhaseTimeoutMs, kPhaseTimeoutMs, kPhaseTimeoutMs, kPhaseTimeoutMs))
        return false;
    if (WinHttpSetStatusCallback(session_.Get(), OnTransferStatus, kReportedStatuses, 0) ==
        WINHTTP_INVALID_STATUS_CALLBACK)
        return false;
    connection_.Reset(WinHttpConnect(session_.Get(), Widen(address.host).c_str(), address.port, 0));
    if (!connection_) return false;
    request_.Reset(WinHttpOpenRequest(connection_.Get(), L"GET", Widen(address.target).c_str(), L"HTTP/1.1",
                                      WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    if (!request_) return false;
    DWORD disabled = WINHTTP_DISABLE_REDIRECTS;
    if (!WinHttpSetOption(request_.Get(), WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof(disabled))) return false;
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

bool Request::WaitForStep()
{
    const HANDLE events[] = {report_->done.Get(), cancelled_};
    if (WaitForMultipleObjects(2, events, FALSE, kStepBoundMs) != WAIT_OBJECT_0) return false;
    return !report_->failed;
}

bool Request::Send()
{
    if (!WinHttpSendRequest(request_.Get(), kAcceptHeader, DWORD(-1), WINHTTP_NO_REQUEST_DATA, 0, 0, context_))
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

bool Request::DeclaredLength(std::optional<uint64_t>& length)
{
    length.reset();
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

bool Request::ReadBody(size_t limit, std::string& body)
{
    for (;;) {
        if (!WinHttpReadData(request_.Get(), report_->piece.data(), kPieceSize, nullptr)) return false;
        if (!WaitForStep()) return false;
        const DWORD count = report_->bytesRead;
        if (count == 0) return true;
        if (count > limit - body.size()) return false;
        body.append(report_->piece.data(), count);
    }
}

// The whole transfer; `body` receives what came, complete or not.
bool Transfer(HANDLE cancelled, const HttpAddress& address, size_t limit, std::string& body)
{
    Request request(cancelled);
    if (!request.Open(address) || !request.Send() || !request.ReceiveHead() || !request.StatusIsSuccess()) return false;
    std::optional<uint64_t> declared;
    if (!request.DeclaredLength(declared)) return false;
    if (declared && *declared > limit) return false;
    if (!request.ReadBody(limit, body)) return false;
    return !declared || body.size() == *declared;
}

// Runs one transfer on a worker thread; a stop request cancels it.
class FetchWorker final : public ui::Worker {
public:
    FetchWorker(const std::string& url, size_t limit) : url_(url), limit_(limit) {}
    ~FetchWorker() override { StopAndJoin(); }

    bool Succeeded() const { return succeeded_; }
    std::string& Body() { return body_; }

protected:
    void Execute() override { succeeded_ = transfer_.Get(url_, limit_, body_); }
    void OnStopRequested() override { transfer_.Cancel(); }

private:
    const std::string url_;
    const size_t limit_;
    HttpTransfer transfer_;
    std::string body_;
    bool succeeded_ = false;
};

}  // namespace

HttpTransfer::HttpTransfer() : cancelled_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!cancelled_) throw ui::Error("Cannot create the transfer's cancel event");
}

void HttpTransfer::Cancel()
{
    SetEvent(cancelled_.Get());
}

bool HttpTransfer::Get(const std::string& url, size_t limit, std::string& body)
{
    body.clear();
    const std::optional<HttpAddress> address = ParseHttpAddress(url);
    if (!address || WaitForSingleObject(cancelled_.Get(), 0) == WAIT_OBJECT_0) return false;
    try {
        std::string received;
        if (!Transfer(cancelled_.Get(), *address, limit, received)) return false;
        body.swap(received);
        return true;
    } catch (const std::exception&) {
        return false;  // no memory for the body
    }
}

bool FetchWithMessages(const std::string& url, size_t limit, std::string& body)
{
    body.clear();
    FetchWorker worker(url, limit);
    worker.RunWithMessages();
    if (!worker.Succeeded()) return false;
    body.swap(worker.Body());
    return true;
}

}  // namespace velorin

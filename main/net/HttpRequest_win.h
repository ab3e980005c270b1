// One GET through the library, step by step, on the calling thread.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "main/net/HttpEndpoint_win.h"
#include "main/net/HttpSession_win.h"
#include "main/net/TransferPace.h"
#include "toolkit/Progress.h"

namespace velorin {

// One GET in the library's asynchronous mode: the calling thread waits for
// each step or for the cancel event, whichever comes first. Synchronous
// calls cannot be cancelled: under Wine, closing the request handle from
// another thread leaves a call blocked on a silent server until its time-out.
// Here each request and connection handle is used and closed on the calling
// thread only.
class HttpRequest {
public:
    // `timeLimit`: milliseconds the whole transfer may take, 0 for no bound
    // beyond the library's time-outs and the slowest pace.
    HttpRequest(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit)
        : profile_(profile), cancelled_(cancelled), timeLimit_(timeLimit)
    {
    }
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool Open(const Endpoint& endpoint);
    bool Send();
    bool ReceiveHead();
    bool StatusIsSuccess();
    // False when the declared length is malformed; nothing when none is
    // declared or when it counts compressed bytes that arrive decoded.
    bool DeclaredLength(std::optional<uint64_t>& length);
    // Appends what comes until the end of the body; false beyond `limit`.
    // The count of what came so far goes to `progress` when given.
    bool ReadBody(size_t limit, std::string& body, ui::WorkProgress* progress);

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

// The whole transfer; `body` receives what came, complete or not, and
// `progress`, when given, the declared length and the count so far.
bool Transfer(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit, const Endpoint& endpoint, size_t limit,
              std::string& body, ui::WorkProgress* progress);

}  // namespace velorin

// One GET through the library, step by step, on the calling thread.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "main/net/HttpEndpoint_win.h"
#include "main/net/HttpSession_win.h"
#include "main/net/TransferPace.h"
#include "toolkit/ArrivingBytes.h"
#include "toolkit/Progress.h"

namespace velorin {

// One GET in the library's asynchronous mode: the calling thread waits for
// each step or for the cancel event, the cancel first, and never makes a
// call that may itself wait for the server, so a cancel ends the transfer at
// once whatever the body's framing and however the server behaves.
//
// What ends a pending read, as found under Wine 8 (reads of a silent server,
// one thread inside the library's call, another closing handles):
// - Neither closing the request handle nor its connection's ends it: the
//   call goes on until the server sends more or the receive time-out passes
//   (30 s here). On Windows, closing the request handle is the documented
//   way to end an asynchronous request: its pending step reports
//   ERROR_WINHTTP_OPERATION_CANCELLED to the callback, then the handle's
//   closing.
// - An asynchronous call is carried out on the calling thread whenever data
//   is there already, and a read then waits inside the call for all it was
//   asked for. Asking for no more than has arrived keeps a read of a body
//   with a length, or ending at the close, from waiting; but in a chunked
//   body the read that ends a chunk goes on to read the next chunk's size
//   line from the server, inside the call, as long as the server makes it
//   wait. Data available is asked for the same way and never waits when
//   something has arrived; otherwise the library waits on its own thread.
// - Only the cancel event, which the waiting thread watches, ends the wait
//   at once everywhere.
// So a read that may wait (of a chunked body, or of one the library decodes,
// and a read ahead of what has arrived: ReadAhead.h) is made on a thread of
// the system's pool (StartRead), which holds a share of the request's
// handles while inside the call; whoever lets go of them last closes them.
// Other reads are made at once: a round through the pool for every few
// kilobytes would cost a body of megabytes a noticeable share of its time.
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
    // The count of what came so far goes to `progress` and `arriving` when
    // given.
    bool ReadBody(size_t limit, std::string& body, ui::WorkProgress* progress, ui::ArrivingBytes* arriving);

private:
    // The request's handles, closed in the reverse order: request, then
    // connection. The session is the process's (SessionFor).
    struct Handles {
        ui::WinHttpHandle connection;
        ui::WinHttpHandle request;
    };
    struct ReadCall;

    HINTERNET Request() const { return handles_->request.Get(); }
    bool WaitForStep();
    // Asks for `count` bytes on a thread of the system's pool; the end of the
    // read comes as a step.
    bool StartRead(DWORD count);
    static DWORD WINAPI RunRead(void* call);
    bool UseScriptedProxy(const UserProxy& settings, const std::wstring& url);
    bool Decoded();
    bool ReadsMayWait();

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
    std::shared_ptr<Handles> handles_ = std::make_shared<Handles>();
};

// The whole transfer; `body` receives what came, complete or not, and
// `progress`, when given, the declared length and the count so far;
// `arriving`, when given, where the bytes go once the length is declared
// (the body then never moves while it grows) and the count so far.
bool Transfer(const HttpProfile& profile, HANDLE cancelled, DWORD timeLimit, const Endpoint& endpoint, size_t limit,
              std::string& body, ui::WorkProgress* progress, ui::ArrivingBytes* arriving = nullptr);

}  // namespace velorin

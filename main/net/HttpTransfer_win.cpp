/*
 * Runs a GET for the caller and hands the body over only once it is whole. Get turns the address
 * into an endpoint by the profile's rule, then leaves the network work to Transfer, which watches
 * the same event that Cancel sets.
 */
#include "main/net/HttpTransfer_win.h"

#include <windows.h>

#include <optional>

#include "main/net/HttpEndpoint_win.h"
#include "main/net/HttpRequest_win.h"
#include "toolkit/Error.h"

namespace velorin {

// The profile is kept by reference and must outlive this object. The event is manual-reset, so the
// zero-length wait in Get does not consume a cancel.
HttpTransfer::HttpTransfer(const HttpProfile& profile)
    : profile_(profile), cancelled_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    if (!cancelled_) throw ui::Error("Cannot create the transfer's cancel event");
}

void HttpTransfer::Cancel()
{
    SetEvent(cancelled_.Get());
}

bool HttpTransfer::Get(const std::string& url, size_t limit, std::string& body, std::uint32_t timeLimit,
                       ui::WorkProgress* progress, ui::ArrivingBytes* arriving)
{
    body.clear();
    const std::optional<Endpoint> endpoint = profile_.webAddresses ? WebEndpoint(url) : PlainHttpEndpoint(url);
    if (!endpoint || WaitForSingleObject(cancelled_.Get(), 0) == WAIT_OBJECT_0) {
        if (arriving) arriving->End(false);
        return false;
    }
    try {
        std::string received;
        // A reader of the bytes hears of a failure before they go.
        struct Failure {
            ui::ArrivingBytes* arriving;
            ~Failure()
            {
                if (arriving) arriving->End(false);
            }
        } failure{arriving};
        if (!Transfer(profile_, cancelled_.Get(), timeLimit, *endpoint, limit, received, progress, arriving))
            return false;
        // Reached only on success, so after any failure `body` is still empty from the clear
        // above.
        body.swap(received);
        if (arriving) arriving->End(true, body.data(), body.size());
        return true;
    } catch (const std::exception&) {
        return false;  // no memory for the body
    }
}

}  // namespace velorin

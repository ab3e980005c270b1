#include "main/net/HttpTransfer_win.h"

#include <windows.h>

#include <optional>

#include "main/net/HttpEndpoint_win.h"
#include "main/net/HttpRequest_win.h"
#include "toolkit/Error.h"

namespace velorin {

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
                       ui::WorkProgress* progress)
{
    body.clear();
    const std::optional<Endpoint> endpoint = profile_.webAddresses ? WebEndpoint(url) : PlainHttpEndpoint(url);
    if (!endpoint || WaitForSingleObject(cancelled_.Get(), 0) == WAIT_OBJECT_0) return false;
    try {
        std::string received;
        if (!Transfer(profile_, cancelled_.Get(), timeLimit, *endpoint, limit, received, progress)) return false;
        body.swap(received);
        return true;
    } catch (const std::exception&) {
        return false;  // no memory for the body
    }
}

}  // namespace velorin

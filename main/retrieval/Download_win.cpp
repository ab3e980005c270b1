#include "main/retrieval/Download_win.h"

#include <windows.h>
#include <urlmon.h>
#include <wininet.h>

namespace velorin {

bool DownloadUrlToFile(const std::string& url, const std::string& fileName)
{
    try {
        // The system keeps downloads in the browser cache; a Go must fetch the
        // page and picture as they are now, not an earlier copy.
        DeleteUrlCacheEntryA(url.c_str());
        return URLDownloadToFileA(nullptr, url.c_str(), fileName.c_str(), 0, nullptr) == S_OK;
    } catch (...) {
        return false;
    }
}

}  // namespace velorin

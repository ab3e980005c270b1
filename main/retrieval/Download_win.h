// Fetching an address into a file with the system's URL download.
#pragma once
#include <string>

namespace velorin {

// True when the resource at `url` has been written to `fileName`. Blocks
// until the transfer ends; every failure, thrown or returned, gives false.
bool DownloadUrlToFile(const std::string& url, const std::string& fileName);

}  // namespace velorin

// A dropped file read as a page, in place of the Go's page download: on a
// worker thread while the window keeps answering, within the page's limit,
// shown to the busy panel's watch as a download is and stopped as one is.
#pragma once
#include <string>

#include "main/retrieval/Retrieval.h"

namespace velorin {

// The file's bytes; Cancelled when the watch stopped the read (the user's
// Esc or Cancel). A file that cannot be read, or that holds more than a page
// may (kPageLimit), raises ui::Error "Cannot open file \"%s\". %s" naming it.
// When the program closes meanwhile, the read is stopped, its worker joined
// and ui::Abandoned raised.
Fetched<std::string> ReadDroppedPage(const std::string& path, ui::ProgressWatch& watch);

}  // namespace velorin

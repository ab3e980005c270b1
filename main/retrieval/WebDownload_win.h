// The Go's downloads: the photo page and its picture come into memory on a
// worker thread (the picture is decoded for the picture box there too)
// while the window keeps answering. Nothing is written here: the caller
// writes page.htm and imagetemp.<ext> from the bytes once a download has
// succeeded, so a failed one leaves the files of an earlier Go as they were.
// `watch` shows each download as it comes and may stop it (the user's
// Cancel): it then ends Cancelled. When the program closes meanwhile, the
// transfer is cancelled, the worker joined and ui::Abandoned raised.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "main/retrieval/Retrieval.h"

namespace velorin {

// Largest page and picture accepted. A page is a few hundred kilobytes; the
// largest pictures a photo site serves are tens of megabytes; both bounds
// stay far within what a 32-bit process can hold beside its own work.
constexpr size_t kPageLimit = size_t(64) << 20;
constexpr size_t kPictureLimit = size_t(256) << 20;

// How long the window thread waits for a download alone before it handles
// messages again: a quick Go then shows its picture without first painting
// the busy panel, and the window never goes longer than this unanswered.
constexpr std::uint32_t kDownloadGraceMs = 30;

// The page's download, begun at once on a worker thread; its Wait gives
// the bytes, Failed when the page could not be downloaded whole (no
// connection, an error status, an empty answer, a body cut short, a server
// silent for longer than the transfer's time-outs). Raises ui::Error when
// the system refuses the worker a thread.
std::unique_ptr<PendingPage> StartPageDownload(const std::string& url, ui::ProgressWatch& watch);

// The picture and its display raster, decoded as `fileName` names its
// format; Failed when the picture could not be downloaded whole.
Fetched<DownloadedPicture> DownloadPicture(const std::string& url, const std::string& fileName, int boxWidth,
                                           int boxHeight, uint32_t backgroundRgb, ui::ProgressWatch& watch);

}  // namespace velorin

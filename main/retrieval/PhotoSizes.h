// The other sizes of a photo that its page lists. A photo page names one
// picture in its markers, commonly a preview, and lists every size the owner
// offers as addresses of the same photo on the picture host:
//
//   https://live.staticflickr.com/65535/52345678901_4f1c2d3e5a_b.jpg   the preview
//   https://live.staticflickr.com/65535/52345678901_4f1c2d3e5a_k.jpg   2048 pixels
//   https://live.staticflickr.com/65535/52345678901_9a8b7c6d5e_o.png   the original
//
// The number before the first "_" of the last segment is the photo; then
// comes a secret (an original has one of its own) and, but for the default
// size, a size letter; the extension is the file's format. Pages write these
// addresses plain, protocol-relative ("//host/...") and inside inline JSON
// with escaped slashes ("\/\/host\/..."), often with the size's "width" and
// "height" beside them. Other photos' addresses on the same page (other
// numbers) are not this photo's sizes. Portable; the page is untrusted text
// searched by markers, never parsed as HTML or JSON.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// Rank of a size letter from the largest: "o" (the original) is 0, then
// "6k", "5k", "4k", "3k", "k", "h", "l", "b", "c", "z", "" (the default
// size, no letter), "n", "m", "w", "q", "s", "t", "sq". Empty for a letter
// outside that list.
std::optional<int> SizeLetterRank(std::string_view letter);

// The address of the largest size of the photo that `address` shows, among
// the sizes `pageText` lists of it on the same host, when it is another
// address than `address`; empty when the page lists none larger, when
// `address` names no host or its last segment does not begin with the
// photo's number and "_".
//
// Largest means the greatest width x height that the page states beside
// the addresses when it states them for every size found; otherwise the
// size letter's rank, a letter outside the list counting below every known
// one. The address comes back on `address`'s own scheme and host, so a
// protocol-relative size is fetched as the markers' picture is.
std::string LargestSizeAddress(std::string_view pageText, std::string_view address);

}  // namespace velorin

// Finding the picture's address in a photo page's text by fixed markers
// inside bounded windows of the text. No HTML is parsed: the page is
// untrusted, and the markers are all the program relies on.
#pragma once
#include <string>

namespace velorin {

// The window buffers and the address keep their text from one lookup to the
// next: a marker that is missing leaves the matching item as it was, and the
// next lookup searches an unchanged buffer again.
struct AddressSearchState {
    std::string firstWindow;   // first search window
    std::string secondWindow;  // second search window
    std::string address;       // the picture's address (PictureAddressEdit)
};

constexpr int kSearchWindow = 1000;

// 1-based position of the leftmost `needle` in `text`, 0 when absent.
int PosOf(const std::string& needle, const std::string& text);
// `count` characters of `text` from 1-based `start`: a start below 1 counts
// as 1; empty when the start lies past the end or the count is not positive.
std::string CopyOf(const std::string& text, int start, int count);

// Runs one lookup over the page text. Layout A (a "spaceball" div followed by
// an img tag) is chosen whenever its first marker is present; otherwise
// layout B (the og:image meta tag).
void SearchPictureAddress(const std::string& pageText, AddressSearchState& state);

}  // namespace velorin

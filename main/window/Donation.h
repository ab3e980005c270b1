// Where the donation link leads and where the pointer turns into a hand.
#pragma once
#include <string>

namespace velorin {

// https://HOST/cgi-bin/webscr?cmd=_donations&business=...&lc=CA&item_name=...
// &no_note=0&currency_code=USD&bn=...; account and item come percent-encoded.
std::string BuildDonationAddress(const std::string& host, const std::string& account, const std::string& item);
// The address built from this build's settings.
const std::string& DonationAddress();

// True inside the donation strip or the bottom donation picture (client
// coordinates at 96 DPI, all bounds exclusive).
bool IsHandPointerArea(int x, int y);

}  // namespace velorin

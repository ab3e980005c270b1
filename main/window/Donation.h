// Where the donation link leads and where the pointer turns into a hand.
#pragma once
#include <string>

namespace velorin {

// https://HOST/cgi-bin/webscr?cmd=_donations&business=...&lc=CA&item_name=...
// &no_note=0&currency_code=USD&bn=...; account and item come percent-encoded.
std::string BuildDonationAddress(const std::string& host, const std::string& account, const std::string& item);
// The address built from this build's settings.
const std::string& DonationAddress();

// True inside the donation strip or the bottom donation picture: client
// pixels of a window whose layout is drawn at `layoutDpi` (ui::LayoutScale.h),
// against the areas' 96-DPI bounds scaled like the controls they cover, all
// bounds exclusive.
bool IsHandPointerArea(int x, int y, int layoutDpi = 96);

}  // namespace velorin

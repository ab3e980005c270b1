/*
 * Puts together the donation link from the build's settings and decides whether a point lies over
 * the donation pictures.
 */
#include "main/window/Donation.h"

#include "Settings.h"
#include "toolkit/LayoutScale.h"

namespace velorin {

std::string BuildDonationAddress(const std::string& host, const std::string& account, const std::string& item)
{
    return "https://" + host + "/cgi-bin/webscr?cmd=_donations&business=" + account + "&lc=CA&item_name=" + item +
           "&no_note=0&currency_code=USD&bn=PP%2dDonationsBF%3abtn_donateCC_LG%2egif%3aNonHostedGuest";
}

const std::string& DonationAddress()
{
    // Built on the first call and kept, so the returned reference stays valid until the program
    // ends.
    static const std::string address =
        BuildDonationAddress(VELORIN_DONATE_HOST, VELORIN_DONATE_ACCOUNT, VELORIN_DONATE_ITEM);
    return address;
}

bool IsHandPointerArea(int x, int y, int layoutDpi)
{
    // At 192 DPI the strip's bounds 6, 475, 55 and 95 become 12, 950, 110 and 190.
    const auto at = [layoutDpi](int designBound) { return ui::ScaleLength(designBound, layoutDpi, 96); };
    const bool strip = x > at(6) && x < at(475) && y > at(55) && y < at(95);
    const bool bottomPicture = x > at(192) && x < at(289) && y > at(618) && y < at(652);
    return strip || bottomPicture;
}

}  // namespace velorin

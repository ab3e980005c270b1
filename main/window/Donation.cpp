#include "main/window/Donation.h"

#include "Settings.h"

namespace velorin {

std::string BuildDonationAddress(const std::string& host, const std::string& account, const std::string& item)
{
    return "https://" + host + "/cgi-bin/webscr?cmd=_donations&business=" + account + "&lc=CA&item_name=" + item +
           "&no_note=0&currency_code=USD&bn=PP%2dDonationsBF%3abtn_donateCC_LG%2egif%3aNonHostedGuest";
}

const std::string& DonationAddress()
{
    static const std::string address =
        BuildDonationAddress(VELORIN_DONATE_HOST, VELORIN_DONATE_ACCOUNT, VELORIN_DONATE_ITEM);
    return address;
}

bool IsHandPointerArea(int x, int y)
{
    const bool strip = x > 6 && x < 475 && y > 55 && y < 95;
    const bool bottomPicture = x > 192 && x < 289 && y > 618 && y < 652;
    return strip || bottomPicture;
}

}  // namespace velorin

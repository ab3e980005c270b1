// The main window's portable rules: hand-pointer areas, version text,
// donation address, language choice.
#include <gtest/gtest.h>

#include <set>

#include "main/ControlIds.h"
#include "main/Paths.h"
#include "main/window/Donation.h"
#include "main/window/Language.h"
#include "main/window/VersionText.h"

namespace velorin {
namespace {

TEST(HandPointer, BoundsAreExclusive)
{
    const struct {
        int x, y;
        bool hand;
    } cases[] = {
        {7, 56, true},
        {6, 56, false},
        {474, 94, true},
        {475, 94, false},
        {7, 55, false},
        {474, 95, false},
        {193, 619, true},
        {192, 619, false},
        {288, 651, true},
        {289, 651, false},
        {200, 618, false},
        {200, 652, false},
        {240, 300, false},
        {0, 0, false},
        // The English bottom picture starts at 616: its top rows keep the default pointer.
        {240, 616, false},
        {240, 617, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsHandPointerArea(c.x, c.y), c.hand) << c.x << "," << c.y;
}

TEST(VersionText, FourDecimalPartsWithoutPadding)
{
    EXPECT_EQ(FormatFileVersion(0x00010000, 0x00000000), "1.0.0.0");
    EXPECT_EQ(FormatFileVersion(0x000A0000, 0x000C0159), "10.0.12.345");
    EXPECT_EQ(FormatFileVersion(0, 0), "0.0.0.0");
    EXPECT_EQ(FormatFileVersion(0x00010001, 0x00000001), "1.1.0.1");
    EXPECT_EQ(FormatFileVersion(0xFFFFFFFF, 0xFFFFFFFF), "65535.65535.65535.65535");
}

TEST(Donation, AddressKeepsItsKeysInOrder)
{
    EXPECT_EQ(BuildDonationAddress("pay.example", "me%40maker%2eexample", "Velorin%20Tool"),
              "https://pay.example/cgi-bin/webscr?cmd=_donations&business=me%40maker%2eexample&lc=CA"
              "&item_name=Velorin%20Tool&no_note=0&currency_code=USD"
              "&bn=PP%2dDonationsBF%3abtn_donateCC_LG%2egif%3aNonHostedGuest");
    // The built-in address is https and carries no raw blank or at-sign.
    const std::string& built = DonationAddress();
    EXPECT_EQ(built.rfind("https://", 0), 0u);
    EXPECT_EQ(built.find(' '), std::string::npos);
    EXPECT_EQ(built.find('@'), std::string::npos);
}

TEST(Language, IndexZeroIsFrenchEverythingElseEnglish)
{
    EXPECT_FALSE(IsEnglish(0));
    EXPECT_TRUE(IsEnglish(1));
    EXPECT_TRUE(IsEnglish(-1));
    EXPECT_STREQ(StoredLanguage(0), "FR");
    EXPECT_STREQ(StoredLanguage(-1), "EN");
    EXPECT_EQ(ItemIndexForStored("EN"), 1);
    for (const char* other : {"en", "En", "eN", "FR", "", " EN", "EN "})
        EXPECT_EQ(ItemIndexForStored(other), 0) << other;
}

TEST(Language, CaptionsCoverFourteenDistinctControlsWithExactTexts)
{
    std::set<int> ids;
    for (const auto& caption : LanguageCaptions()) ids.insert(caption.controlId);
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_EQ(ids.count(ids::GoButton), 0u);  // "<--Go!" is the same in both languages
    const auto& c = LanguageCaptions();
    EXPECT_EQ(c[0].controlId, ids::TitleLabel);
    EXPECT_STREQ(c[2].english, "  CLICK HERE TO DONATE NOW!  ");
    EXPECT_STREQ(c[12].english, "               If you like this software,");
    EXPECT_STREQ(c[13].english, "      please donate!");
    // Windows-1252 bytes: é is 0xE9.
    EXPECT_EQ(std::string(c[0].french).find('\xE9'), std::string("Logiciel de t").size());
    EXPECT_STREQ(kLanguageItems[0],
                 "Langue: Fran\xE7"
                 "ais");
}

TEST(Paths, FolderAndFileName)
{
    EXPECT_EQ(FolderOf("C:\\dir\\Velorin.exe"), "C:\\dir\\");
    EXPECT_EQ(FileNameOf("C:\\dir\\Velorin.exe"), "Velorin.exe");
    EXPECT_EQ(FolderOf("C:x.exe"), "C:");
    EXPECT_EQ(FolderOf("name"), "");
    EXPECT_EQ(FileNameOf("a/b\\c"), "c");
}

}  // namespace
}  // namespace velorin

// The main window's portable rules: hand-pointer areas, version text,
// donation address, language choice.
#include <gtest/gtest.h>

#include <set>

#include "main/ControlIds.h"
#include "main/Paths.h"
#include "main/window/ControlsOwner.h"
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

// At another scale the areas are their 96-DPI bounds scaled as the controls
// they cover are: at 144 DPI the strip's bounds 6, 475, 55 and 95 become 9,
// 713 (712.5), 83 (82.5) and 143 (142.5), the bottom picture's 192, 289, 618
// and 652 become 288, 434 (433.5), 927 and 978.
TEST(HandPointer, BoundsScaleWithTheLayout)
{
    const struct {
        int x, y, layoutDpi;
        bool hand;
    } cases[] = {
        {10, 84, 144, true},
        {9, 84, 144, false},
        {712, 142, 144, true},
        {713, 142, 144, false},
        {712, 143, 144, false},
        {10, 83, 144, false},
        {289, 928, 144, true},
        {288, 928, 144, false},
        {433, 977, 144, true},
        {434, 977, 144, false},
        {300, 927, 144, false},
        {300, 978, 144, false},
        // A point that is a hand at 96 DPI but lies outside the areas at 144.
        {7, 56, 144, false},
        // Below 96 DPI, on a screen too small for the 96-DPI layout: at 72
        // the strip runs from 5 (4.5) to 356 (356.25) across.
        {5, 42, 72, false},
        {6, 42, 72, true},
        {355, 70, 72, true},
        {356, 70, 72, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsHandPointerArea(c.x, c.y, c.layoutDpi), c.hand) << c.x << "," << c.y << " at " << c.layoutDpi;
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

// The switch sets every caption of the table, word for word: fifteen
// differ between the languages (the busy panel's Cancel and the largest
// size's check box among them), and
// the others, "Instructions:" and the hidden helpers', stay as they are.
TEST(Language, TheSwitchSetsEveryCaptionOfTheTableAndFifteenDiffer)
{
    const std::vector<int> captioned = CaptionedControls();
    int differing = 0;
    for (int id : captioned) differing += std::string(ids::Caption(id, false)) != ids::Caption(id, true);
    EXPECT_EQ(differing, 15);
    EXPECT_STREQ(ids::Caption(ids::CancelButton, false), "Annuler");
    EXPECT_STREQ(ids::Caption(ids::CancelButton, true), "Cancel");
    EXPECT_STREQ(ids::Caption(ids::LargestSizeBox, false), "Plus grande taille");
    EXPECT_STREQ(ids::Caption(ids::LargestSizeBox, true), "Largest size");
    EXPECT_EQ(std::set<int>(captioned.begin(), captioned.end()).size(), captioned.size());
    EXPECT_STREQ(ids::Caption(ids::DonateLinkLabel, true), "  CLICK HERE TO DONATE NOW!  ");
    EXPECT_STREQ(ids::Caption(ids::ClosingLine1Label, true), "               If you like this software,");
    EXPECT_STREQ(ids::Caption(ids::ClosingLine2Label, true), "      please donate!");
    EXPECT_STREQ(ids::Caption(ids::GoButton, true), "<--Go!");
    // UTF-8, as every text of the program: é is C3 A9.
    EXPECT_EQ(std::string(ids::Caption(ids::TitleLabel, false)).find("\xC3\xA9"), std::string("Logiciel de t").size());
    EXPECT_STREQ(kLanguageItems[0],
                 "Langue: Fran\xC3\xA7"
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

namespace {

// The update check that finds a Go holding the controls comes back once the
// Go gives them back: the wish runs then, once, and not for another holder.
TEST(ControlsOwner, AWishForFreeControlsRunsAtOnceOrOnceTheHolderGivesThemBack)
{
    velorin::ControlsOwner owner;
    int runs = 0;
    owner.WhenFree([&] { ++runs; });
    EXPECT_EQ(runs, 1);

    ASSERT_TRUE(owner.Take(velorin::ControlsHolder::Retrieval));
    owner.WhenFree([&] { ++runs; });
    EXPECT_FALSE(owner.Take(velorin::ControlsHolder::UpdateCheck));
    owner.Give(velorin::ControlsHolder::UpdateCheck);  // not the holder: nothing changes
    EXPECT_EQ(runs, 1);
    owner.Give(velorin::ControlsHolder::Retrieval);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(owner.Holder(), velorin::ControlsHolder::Nobody);
    ASSERT_TRUE(owner.Take(velorin::ControlsHolder::Retrieval));
    owner.Give(velorin::ControlsHolder::Retrieval);
    EXPECT_EQ(runs, 2);
}

}  // namespace

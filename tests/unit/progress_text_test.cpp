// The busy panel's progress line, in both languages, at the sizes where
// its units change.
#include <gtest/gtest.h>

#include "main/window/ProgressText.h"

namespace {

TEST(ProgressText, SizesInTheUnitsAWindowsUserReads)
{
    const struct {
        std::uint64_t bytes;
        const char* english;
        const char* french;
    } cases[] = {
        {0, "0 bytes", "0 octet"},
        {1, "1 byte", "1 octet"},
        {999, "999 bytes", "999 octets"},
        {1023, "1023 bytes", "1023 octets"},
        {1024, "1.0 KB", "1,0 Ko"},
        {1536, "1.5 KB", "1,5 Ko"},
        // Just under a megabyte rounds to one, shown as such.
        {1048575, "1.0 MB", "1,0 Mo"},
        {1048576 + 209715, "1.2 MB", "1,2 Mo"},
        {8808038, "8.4 MB", "8,4 Mo"},
        {1610612736, "1.5 GB", "1,5 Go"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velorin::SizeForPeople(c.bytes, true), c.english) << c.bytes;
        EXPECT_EQ(velorin::SizeForPeople(c.bytes, false), c.french) << c.bytes;
    }
}

TEST(ProgressText, TheLineTellsWhatCameOfTheWholeOrWhatCameSoFar)
{
    EXPECT_EQ(velorin::ProgressLine(1258291, 8808038, true), "1.2 MB of 8.4 MB");
    EXPECT_EQ(velorin::ProgressLine(1258291, 8808038, false), "1,2 Mo sur 8,4 Mo");
    EXPECT_EQ(velorin::ProgressLine(0, 1024, true), "0 bytes of 1.0 KB");
    // A server that sends no length: the amount so far alone.
    EXPECT_EQ(velorin::ProgressLine(1258291, std::nullopt, true), "1.2 MB received");
    EXPECT_EQ(velorin::ProgressLine(1258291, std::nullopt, false), "1,2 Mo reçus");
    EXPECT_EQ(velorin::ProgressLine(0, std::nullopt, false), "0 octet reçu");
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "toolkit/Utf16.h"

namespace {

TEST(Utf16Length, CountsUnitsAsTheFileSystemDoes)
{
    EXPECT_EQ(ui::Utf16Length(""), 0u);
    EXPECT_EQ(ui::Utf16Length("abc"), 3u);
    EXPECT_EQ(ui::Utf16Length("été"), 3u);
    EXPECT_EQ(ui::Utf16Length("写真"), 2u);
    EXPECT_EQ(ui::Utf16Length("\U0001F4F7"), 2u);
}

TEST(HasUnpairedSurrogate, FindsAHalfWithoutItsOtherHalfAnywhere)
{
    const struct {
        std::u16string text;
        bool unpaired;
    } cases[] = {
        {u"", false},
        {u"plain name.jpg", false},
        {u"été 写真.jpg", false},
        {u"\U0001F4F7 two units.jpg", false},
        {std::u16string{u'a', char16_t(0xD83D), u'b'}, true},                          // a high half alone
        {std::u16string{u'a', char16_t(0xDCF7), u'b'}, true},                          // a low half alone
        {std::u16string{char16_t(0xDCF7), char16_t(0xD83D)}, true},                    // the halves the wrong way round
        {std::u16string{u'x', char16_t(0xD83D)}, true},                                // a high half at the end
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDCF7)}, true},  // one pair, one half
    };
    for (const auto& c : cases) EXPECT_EQ(ui::HasUnpairedSurrogate(c.text), c.unpaired) << c.text.size();
}

}  // namespace

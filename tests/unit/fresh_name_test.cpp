/*
 * Checks the names FreshFileName makes from a target name and a number. The full form is a tilde
 * and seven base-36 digits; shorter targets get shorter names. One test covers form and length,
 * the other how many distinct names a run of numbers gives.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "toolkit/FreshName.h"

namespace {

TEST(FreshFileName, IsPlainAsciiNeverLongerThanTheTargetsNameAndNeverThatName)
{
    const struct {
        const char* what;
        std::string target;
        std::size_t length;  // of the fresh name
    } cases[] = {
        {"one character", "a", 1},
        {"two characters", "ab", 2},
        {"a usual name", "photo.jpg", 8},
        {"the longest name", std::string(251, 'n') + ".jpg", 8},
        {"CJK: six UTF-16 units in twelve bytes", "写真写真写.j", 7},
        {"a character beyond the first plane counts two units", "\U0001F4F7.jp", 5},
        {"the fresh name itself", "~0000000", 8},
        {"a digit alone", "0", 1},
        {"an empty name", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // 35 and 36 lie either side of the base-36 carry; 0xFFFFFFFF needs seven digits, just what
        // fits behind the tilde.
        for (std::uint32_t number : {0u, 1u, 35u, 36u, 123456u, 0xFFFFFFFFu}) {
            const std::string fresh = ui::FreshFileName(c.target, number);
            EXPECT_EQ(fresh.size(), c.length) << fresh;
            EXPECT_NE(fresh, c.target);
            for (char ch : fresh)
                EXPECT_TRUE(ch == '~' || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z')) << fresh;
        }
    }
    // The system compares names without regard to case.
    EXPECT_EQ(ui::FreshFileName("~000000A", 10), "~000000b");
    // 10 is the digit a, which equals A without case, so the next digit is taken.
    EXPECT_EQ(ui::FreshFileName("A", 10), "b");
}

TEST(FreshFileName, FurtherNumbersGiveFurtherNames)
{
    std::set<std::string> single, usual;
    for (std::uint32_t number = 0; number < 36; ++number) single.insert(ui::FreshFileName("x", number));
    for (std::uint32_t number = 1000; number < 3000; ++number) usual.insert(ui::FreshFileName("photo.jpg", number));
    // 33 would give x itself and moves on to y, which 34 gives too.
    EXPECT_EQ(single.size(), 36u - 1) << "every single character but the target's own";
    EXPECT_EQ(usual.size(), 2000u);
}

}  // namespace

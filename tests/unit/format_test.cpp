/*
 * Checks that FormatText fills each %s from the list in turn and leaves a lone percent sign as
 * text.
 */
#include <gtest/gtest.h>

#include "toolkit/Format.h"

TEST(FormatText, FillsHolesInOrderAndKeepsOtherPercents)
{
    EXPECT_EQ(ui::FormatText("Resource %s not found", {"upgrade"}), "Resource upgrade not found");
    EXPECT_EQ(ui::FormatText("Cannot create file \"%s\". %s", {"C:\\a b\\x.dll", "Access denied"}),
              "Cannot create file \"C:\\a b\\x.dll\". Access denied");
    EXPECT_EQ(ui::FormatText("100% %s", {"sure"}), "100% sure");
    // A hole with no argument left becomes empty text.
    EXPECT_EQ(ui::FormatText("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(ui::FormatText("ends with %", {}), "ends with %");
}

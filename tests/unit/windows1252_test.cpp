// The outside texts written in the Western code page, read into UTF-8.
#include <gtest/gtest.h>

#include "toolkit/Windows1252.h"

namespace {

// One input byte can grow to several: E9 becomes C3 A9, and 80, the euro sign, becomes E2 82 AC.
TEST(Windows1252, EachByteBecomesItsCharacterInUtf8)
{
    const struct {
        const char* what;
        // A hex escape swallows every hex digit after it, so the literal is split between \xE9 and
        // "chargement"; the NUL case passes its length, 3, explicitly.
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"ASCII stays", "Download_fixed 1.0", "Download_fixed 1.0"},
        {"Latin-1 letters",
         "t\xE9l\xE9"
         "chargement ic\xF4ne \xC0 \xFF",
         "téléchargement icône À ÿ"},
        {"the code page's own range", "\x80 \x85 \x93\x94 \x99 \x9F", "€ … “” ™ Ÿ"},
        {"unassigned bytes stay control characters", "\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"a NUL is kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::Utf8FromWindows1252(c.bytes), c.utf8) << c.what;
}

}  // namespace

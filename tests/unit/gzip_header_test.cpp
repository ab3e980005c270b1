// The portable side of the gzip worker: list splitting, header reading and
// output naming.
#include <gtest/gtest.h>

#include "main/filetools/GzHeader.h"
#include "main/filetools/WorkerKinds.h"
#include "tests/unit/gzip_builder.h"

namespace velorin {
namespace {

// Every combination of the four honoured flags: the parts are read in the
// order of RFC 1952 and the source is left on the first compressed byte.
TEST(ReadGzHeader, ReadsEveryCombinationOfOptionalParts)
{
    for (int mask = 0; mask < 16; ++mask) {
        gztest::Member member;
        member.data = "payload";
        if (mask & 1)
            member.extra = std::string(
                "AB\x04\x00"
                "data",
                8);
        if (mask & 2) member.name = "Velorin.new";
        if (mask & 4) member.comment = "a comment, with a name-like Velorin.exe inside";
        if (mask & 8) member.headerCrc = true;
        const std::string bytes = member.Bytes();
        MemorySource source(bytes);
        std::string name = "stale";
        ASSERT_EQ(ReadGzHeader(source, name), 0) << "mask " << mask;
        EXPECT_EQ(name, (mask & 2) ? "Velorin.new" : "") << "mask " << mask;
        EXPECT_EQ(source.Position(), static_cast<int64_t>(member.Header().size())) << "mask " << mask;
    }
}

TEST(ReadGzHeader, IgnoresTextAndReservedFlagsAndKeepsNameBytes)
{
    gztest::Member member;
    member.otherFlags = 0xE1;          // FTEXT and bits 5 to 7
    member.name = "r\xE9sum\xE9.exe";  // Windows-1252 bytes, one character each
    const std::string bytes = member.Bytes();
    MemorySource source(bytes);
    std::string name;
    EXPECT_EQ(ReadGzHeader(source, name), 0);
    EXPECT_EQ(name, "r\xE9sum\xE9.exe");
    EXPECT_EQ(source.Position(), static_cast<int64_t>(member.Header().size()));
}

TEST(ReadGzHeader, RejectsWhatIsNotAWholeHeader)
{
    struct Case {
        const char* what;
        std::string bytes;
        int expected;
    };
    const std::string fixed("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    const auto withFlags = [&](char flags, const std::string& rest) {
        std::string header = fixed;
        header[3] = flags;
        return header + rest;
    };
    const Case cases[] = {
        {"empty file", "", kind::kNotGzip},
        {"one byte of the signature", "\x1f", kind::kNotGzip},
        {"text", "This is not a gzip file!\n", kind::kNotGzip},
        {"second signature byte wrong", std::string("\x1f\x8c\x08\x00\x00\x00\x00\x00\x00\x03xx", 12), kind::kNotGzip},
        {"bytes swapped", std::string("\x8b\x1f\x08\x00\x00\x00\x00\x00\x00\x03", 10), kind::kNotGzip},
        {"signature only", "\x1f\x8b", kind::kRead},
        {"ends inside the fixed header", fixed.substr(0, 9), kind::kRead},
        {"extra length cut", withFlags(0x04, "\x05"), kind::kRead},
        {"extra field longer than the file",
         withFlags(0x04, std::string("\x10\x00"
                                     "abc",
                                     5)),
         kind::kRead},
        {"name without its zero byte", withFlags(0x08, "Velorin.new"), kind::kRead},
        {"comment without its zero byte", withFlags(0x10, "comment"), kind::kRead},
        {"name ends, comment cut", withFlags(0x18, std::string("x\0comm", 6)), kind::kRead},
        {"header CRC cut", withFlags(0x02, "\x01"), kind::kRead},
    };
    for (const Case& c : cases) {
        MemorySource source(c.bytes);
        std::string name = "stale";
        EXPECT_EQ(ReadGzHeader(source, name), c.expected) << c.what;
        if (c.expected == kind::kNotGzip) {
            EXPECT_EQ(name, "") << c.what;
        }
    }
}

TEST(ReadGzHeader, AcceptsAHeaderThatEndsExactlyBeforeTheData)
{
    // A valid header with nothing after it is still a header; the body and trailer steps judge the rest.
    gztest::Member member;
    member.name = "x";
    member.extra = "";
    const std::string header = member.Header();
    MemorySource source(header);
    std::string name;
    EXPECT_EQ(ReadGzHeader(source, name), 0);
    EXPECT_EQ(name, "x");
    EXPECT_EQ(source.Position(), static_cast<int64_t>(header.size()));
}

TEST(GzOutputName, TakesTheStoredFileNameOrTheSourceLessItsExtension)
{
    struct Case {
        std::string stored, source, expected;
    };
    const std::string dest = "C:\\App\\";
    const Case cases[] = {
        {"Velorin.new", "C:\\Down\\anything.gz", "C:\\App\\Velorin.new"},
        {"", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},
        {"", "C:\\Down\\archive", "C:\\App\\archive"},
        {"", "archive.tar.gz", "C:\\App\\archive.tar"},
        {"sub\\x.exe", "a.gz", "C:\\App\\x.exe"},
        {"..\\x.exe", "a.gz", "C:\\App\\x.exe"},
        {"../../x.exe", "a.gz", "C:\\App\\x.exe"},
        {"C:x.exe", "a.gz", "C:\\App\\x.exe"},
        {"D:\\Windows\\system32\\x.dll", "a.gz", "C:\\App\\x.dll"},
        {"sub\\", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},  // empty final component
        {"..", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},     // would name the parent folder
        {"x\\.", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},   // would name the folder itself
        {". .", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},    // Windows trims dots and blanks
        {"NUL", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},    // devices exist in every folder
        {"sub\\com1.exe", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},
        {"Con .txt", "C:\\Down\\Velorin.new.gz", "C:\\App\\Velorin.new"},
        {"CONSOLE.exe", "a.gz", "C:\\App\\CONSOLE.exe"},  // only the device names themselves
        {"com10", "a.gz", "C:\\App\\com10"},
        {"..x", "a.gz", "C:\\App\\..x"},                  // an ordinary file name
        {"", "C:\\Down.d\\archive", "C:\\App\\archive"},  // a dot in a folder is no extension
        {"", "C:/Down/Velorin.new.gz", "C:\\App\\Velorin.new"},
        // Stored names are Latin-1 bytes; the path is UTF-8, the source's name too.
        {"r\xE9sum\xE9.exe", "a.gz", "C:\\App\\résumé.exe"},
        {"", "C:\\写真\\Фото ✓.txt.gz", "C:\\App\\Фото ✓.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GzOutputName(dest, c.stored, c.source), c.expected) << "stored [" << c.stored << "]";
    }
}

}  // namespace
}  // namespace velorin

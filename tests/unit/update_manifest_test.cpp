// The update manifest's reader and the rules applied to its values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/update/Manifest.h"

namespace velorin {

void PrintTo(const Manifest& m, std::ostream* os)
{
    *os << "{versionexe=" << ::testing::PrintToString(m.version) << " gz=" << ::testing::PrintToString(m.archiveAddress)
        << " nomgz=" << ::testing::PrintToString(m.archiveName)
        << " TailleFichierGZ=" << ::testing::PrintToString(m.archiveSize)
        << " nomnew=" << ::testing::PrintToString(m.newFileName)
        << " TailleFichier=" << ::testing::PrintToString(m.newFileSize) << " lines=";
    for (const auto& line : m.changeLines) *os << ::testing::PrintToString(line) << ' ';
    *os << '}';
}

}  // namespace velorin

namespace {

using namespace std::string_literals;
using velorin::Manifest;

Manifest WithVersion(const std::string& version)
{
    Manifest m;
    m.version = version;
    return m;
}

Manifest WithLines(std::array<std::string, 5> lines)
{
    Manifest m;
    m.changeLines = lines;
    return m;
}

const std::string kFull =
    "versionexe=1.0.0.1\r\n"
    "gz=http://updates.test/velorin/Velorin.gz\r\n"
    "nomgz=Velorin.gz\r\n"
    "TailleFichierGZ=1024\r\n"
    "nomnew=Velorin.new\r\n"
    "TailleFichier=4096\r\n"
    "FRraison=Correction_du_t\xE9l\xE9"
    "chargement\r\n"
    "FRraison2=Nouvelle ic\xF4ne\r\n"
    "FRraison3=\r\n"
    "FRraison4=Quatre\r\n"
    "FRraison5=Cinq\r\n"
    "ENraison=Download_fixed\r\n"
    "ENraison2=New_icon\r\n"
    "ENraison3=Three\r\n"
    "ENraison4=Four\r\n"
    "ENraison5=Five\r\n";

Manifest FullValues(bool english)
{
    Manifest m;
    m.version = "1.0.0.1";
    m.archiveAddress = "http://updates.test/velorin/Velorin.gz";
    m.archiveName = "Velorin.gz";
    m.archiveSize = "1024";
    m.newFileName = "Velorin.new";
    m.newFileSize = "4096";
    if (english)
        m.changeLines = {"Download fixed", "New icon", "Three", "Four", "Five"};
    else
        m.changeLines = {
            "Correction du t\xE9l\xE9"
            "chargement",
            "Nouvelle ic\xF4ne", "", "Quatre", "Cinq"};
    return m;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(ManifestReader, ReadsTheSixValuesAndTheChangeLinesOfTheLanguage)
{
    const struct {
        const char* what;
        std::string body;
        bool english;
        Manifest expected;
    } cases[] = {
        {"French, CR LF", kFull, false, FullValues(false)},
        {"English, CR LF", kFull, true, FullValues(true)},
        {"LF alone", Replaced(kFull, "\r\n", "\n"), false, FullValues(false)},
        {"CR alone", Replaced(kFull, "\r\n", "\r"), true, FullValues(true)},
        {"LF CR: an empty line between", Replaced(kFull, "\r\n", "\n\r"), false, FullValues(false)},
        {"no line break after the last line", "versionexe=1.0.0.1", false, WithVersion("1.0.0.1")},
        {"names in any letter case", "VERSIONEXE=2\r\nfrRAISON=a_b", false,
         [] {
             Manifest m = WithVersion("2");
             m.changeLines[0] = "a b";
             return m;
         }()},
        {"a blank before = makes another name", "versionexe =1.0.0.0", false, Manifest{}},
        {"blanks after = belong to the value", "versionexe= 1.0.0.0 \r\nFRraison= x ", false,
         [] {
             Manifest m = WithVersion(" 1.0.0.0 ");
             m.changeLines[0] = " x ";
             return m;
         }()},
        {"the first occurrence counts", "versionexe=1.0.0.1\r\nversionexe=1.0.0.0", false, WithVersion("1.0.0.1")},
        {"the value runs past a second =", "gz=http://h/x?a=b", false,
         [] {
             Manifest m;
             m.archiveAddress = "http://h/x?a=b";
             return m;
         }()},
        {"a NUL ends the text", "versionexe=1.0\0.0.1\r\nTailleFichier=5"s, false, WithVersion("1.0")},
        {"lines without = and other names are ignored", "versionexe\r\n[velorin]\r\nFRraison1=x\r\nFRraison6=y", false,
         Manifest{}},
        {"underscores become blanks in change lines only", "nomgz=a_b.gz\r\nFRraison5=_a__b_", false,
         [] {
             Manifest m;
             m.archiveName = "a_b.gz";
             m.changeLines[4] = " a  b ";
             return m;
         }()},
        {"the other language's lines are not read", "ENraison=only English", false, Manifest{}},
        {"missing lines keep their places", "FRraison2=two\nFRraison4=four", false,
         WithLines({"", "two", "", "four", ""})},
        {"an empty body", "", true, Manifest{}},
        {"a body of one NUL", std::string(1, '\0'), false, Manifest{}},
    };
    for (const auto& c : cases) EXPECT_EQ(velorin::ReadManifest(c.body, c.english), c.expected) << c.what;
}

TEST(ManifestRules, TheUpdateIsOfferedUnlessTheVersionTextIsIdentical)
{
    const struct {
        const char* offered;
        bool expected;
    } cases[] = {
        {"1.0.0.0", false}, {"1.0.0.1", true},  {"0.9.0.0", true},  {"", true},
        {"01.0.0.0", true}, {"1.0.0.0 ", true}, {" 1.0.0.0", true}, {"1.0.0", true},
    };
    for (const auto& c : cases) EXPECT_EQ(velorin::UpdateOffered(c.offered, "1.0.0.0"), c.expected) << c.offered;
}

TEST(ManifestRules, SizesMatchOnlyAsTheIdenticalDecimalText)
{
    const struct {
        std::int64_t measured;
        const char* expected;
        bool matches;
    } cases[] = {
        {1024, "1024", true},
        {1024, "1 024", false},
        {123, "0123", false},
        {123, "123 ", false},
        {123, " 123", false},
        {123, "", false},
        {0, "0", true},
        {0, "", false},
        {0, "-0", false},
        {5000000000, "5000000000", true},  // beyond 32 bits
        {5000000000, "705032704", false},  // its low 32 bits
    };
    for (const auto& c : cases)
        EXPECT_EQ(velorin::SizeMatches(c.measured, c.expected), c.matches)
            << c.measured << " vs '" << c.expected << "'";
    EXPECT_EQ(velorin::SizeText(9223372036854775807), "9223372036854775807");
}

TEST(ManifestRules, TheArchiveNameMustStayInsideTheProgramFolder)
{
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"Velorin.gz", true},
        {"a b.gz", true},
        {".gz", true},
        {"x..gz", true},
        {"", false},
        {".", false},
        {"..", false},
        {"...", false},
        {". .", false},
        {".. ", false},
        {"..\\x.gz", false},
        {"sub\\x.gz", false},
        {"../x.gz", false},
        {"C:x.gz", false},
        {"C:\\x.gz", false},
        {"\\\\host\\share\\x.gz", false},
        {"x.gz:stream", false},
    };
    for (const auto& c : cases) EXPECT_EQ(velorin::IsPlainFileName(c.name), c.plain) << c.name;
}

}  // namespace

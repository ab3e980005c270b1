// The update manifest's reader and the rules applied to its values.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main/Paths.h"
#include "main/update/Manifest.h"
#include "main/update/UpdateCheck.h"

namespace velorin {

// Checks how the text of an update manifest becomes a Manifest, and how the values in it are
// judged before they are used. ReadManifest's result is compared as a whole with Manifests built
// by the helpers here, while the rules for versions, digests, sizes and file names are run on
// plain strings. The tests are tables of cases that share constant text only, so their order does
// not matter. PrintTo has to stand in Manifest's own namespace, where GoogleTest finds it by
// argument-dependent lookup when a comparison fails.
void PrintTo(const Manifest& m, std::ostream* os)
{
    *os << "{versionexe=" << ::testing::PrintToString(m.version) << " gz=" << ::testing::PrintToString(m.archiveAddress)
        << " nomgz=" << ::testing::PrintToString(m.archiveName)
        << " TailleFichierGZ=" << ::testing::PrintToString(m.archiveSize)
        << " nomnew=" << ::testing::PrintToString(m.newFileName)
        << " TailleFichier=" << ::testing::PrintToString(m.newFileSize)
        << " sha256gz=" << ::testing::PrintToString(m.archiveDigest) << " lines=";
    // PrintToString puts quotes around each entry, so an empty change line still shows in its
    // place as "".
    for (const auto& line : m.changeLines) *os << ::testing::PrintToString(line) << ' ';
    *os << '}';
}

}  // namespace velorin

namespace {

using namespace std::string_literals;
using velorin::Manifest;

// The other fields keep their defaults, so comparing with this also proves that the reader filled
// in nothing but the version.
Manifest WithVersion(const std::string& version)
{
    Manifest m;
    m.version = version;
    return m;
}

// Entry 0 is the line without a number (FRraison or ENraison), and entry 4 is the one ending in 5.
Manifest WithLines(std::array<std::string, 5> lines)
{
    Manifest m;
    m.changeLines = lines;
    return m;
}

// Both languages are in one body, with a French third line that is present but empty. The literal
// is broken before "chargement" because a hex escape takes in all the hex digits that follow: \xE9
// and the "c" would otherwise be read as one escape.
const std::string kFull =
    "versionexe=1.0.0.1\r\n"
    "gz=http://updates.test/velorin/Velorin.gz\r\n"
    "nomgz=Velorin.gz\r\n"
    "TailleFichierGZ=1024\r\n"
    "nomnew=Velorin.new\r\n"
    "TailleFichier=4096\r\n"
    "sha256gz=9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08\r\n"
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

// What reading kFull must give. The seven leading values are the same for both languages; the
// underscores of the change lines have become blanks, as in Download_fixed, while those already
// blank are unchanged.
Manifest FullValues(bool english)
{
    Manifest m;
    m.version = "1.0.0.1";
    m.archiveAddress = "http://updates.test/velorin/Velorin.gz";
    m.archiveName = "Velorin.gz";
    m.archiveSize = "1024";
    m.newFileName = "Velorin.new";
    m.newFileSize = "4096";
    // The digest keeps the upper case of the manifest: the reader does not fold it, and
    // DigestMatches accepts either case.
    m.archiveDigest = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
    if (english)
        m.changeLines = {"Download fixed", "New icon", "Three", "Four", "Five"};
    else
        // The manifest's Windows-1252 letters, in UTF-8 as the program shows them.
        m.changeLines = {"Correction du téléchargement", "Nouvelle icône", "", "Quatre", "Cinq"};
    return m;
}

// Replaces each occurrence and goes on searching behind the inserted text, so a replacement that
// contains the searched text is not found again. The searched text must not be empty: it would be
// found at every position and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(ManifestReader, ReadsTheValuesAndTheChangeLinesOfTheLanguage)
{
    const struct {
        const char* what;
        // A std::string rather than a char pointer, so that a case can carry a NUL and the bytes
        // after it to the reader.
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
             // Two things at once: the name frRAISON is recognised in mixed case, and the
             // underscore of a_b becomes a blank.
             m.changeLines[0] = "a b";
             return m;
         }()},
        {"a blank before = makes another name", "versionexe =1.0.0.0", false, Manifest{}},
        {"blanks after = belong to the value", "versionexe= 1.0.0.0 \r\nFRraison= x ", false,
         [] {
             // The reader hands the blanks on untrimmed. ParseVersion is what refuses such a text
             // later.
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
             // Each underscore gives one blank, and neither runs nor ends are trimmed: _a__b_
             // becomes blank, a, two blanks, b, blank.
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

// Parts left out count as zero, and a part has at most five digits whatever its value. So 00004 is
// read as 4, while 000001 is refused although it is only 1.
TEST(ManifestRules, VersionsAreOneToFourNumbersOfAtMost65535)
{
    using V = velorin::VersionNumbers;
    const struct {
        const char* text;
        // An empty optional means the text was refused, which stays distinct from a version whose
        // parts are zero.
        std::optional<V> numbers;
    } cases[] = {
        {"1.0.0.1", V{1, 0, 0, 1}},
        {"1.2.3.4", V{1, 2, 3, 4}},
        {"7", V{7, 0, 0, 0}},
        {"1.2", V{1, 2, 0, 0}},
        {"1.2.3", V{1, 2, 3, 0}},
        {"01.002.0003.00004", V{1, 2, 3, 4}},  // leading zeros
        {"65535.65535.65535.65535", V{65535, 65535, 65535, 65535}},
        // No program can carry a part above 65535: it would be offered at every start.
        {"1.0.0.65536", std::nullopt},
        {"99999.0.0.0", std::nullopt},
        {"100000.0.0.0", std::nullopt},  // a sixth digit
        {"1.0.0.000001", std::nullopt},
        {"1.0.0.0.0", std::nullopt},  // a fifth part
        {"", std::nullopt},
        {"1..0", std::nullopt},
        {".1", std::nullopt},
        {"1.", std::nullopt},
        {" 1.0", std::nullopt},
        {"1.0 ", std::nullopt},
        {"1. 0", std::nullopt},
        {"+1.0", std::nullopt},
        {"-1.0", std::nullopt},
        {"1.0a", std::nullopt},
        {"v1.0", std::nullopt},
        {"1,0", std::nullopt},
        {"\xB9.0", std::nullopt},  // a superscript one in Windows-1252
    };
    // The quotes in the message make a leading or trailing blank visible.
    for (const auto& c : cases) EXPECT_EQ(velorin::ParseVersion(c.text), c.numbers) << "'" << c.text << "'";
}

TEST(ManifestRules, OnlyANewerVersionIsOffered)
{
    const struct {
        const char* offered;
        bool expected;
    } cases[] = {
        {"1.0.0.1", true},
        {"1.0.1", true},
        {"1.1", true},
        {"2", true},
        {"1.0.0.10", true},
        {"01.0.0.2", true},
        {"1.0.0.0", false},
        {"1.0", false},
        {"1", false},
        {"001.000.000.000", false},
        {"0.9.9.9", false},
        {"0.99999.0.0", false},
        {"", false},
        {"1.0.0.0 ", false},
        {"newest", false},
        {"1.0.0.0.1", false},
        {"999999.0.0.0", false},
        {"1.0.0.65536", false},
        {"65536", false},
    };
    for (const auto& c : cases) EXPECT_EQ(velorin::UpdateOffered(c.offered, "1.0.0.0"), c.expected) << c.offered;
    // Each of the four places counts, the earlier ones first.
    EXPECT_TRUE(velorin::UpdateOffered("2.0.0.0", "1.9.9.9"));
    // The second place decides, 3 against 2, although both places after it are lower (0 against
    // 9).
    EXPECT_TRUE(velorin::UpdateOffered("1.3.0.0", "1.2.9.9"));
    EXPECT_TRUE(velorin::UpdateOffered("1.2.4.0", "1.2.3.9"));
    EXPECT_FALSE(velorin::UpdateOffered("1.2.3.9", "1.2.4.0"));
    // A running version that is not four numbers is offered nothing.
    EXPECT_FALSE(velorin::UpdateOffered("2.0.0.0", ""));
}

TEST(ManifestRules, TheArchiveDigestIsSixtyFourHexadecimalDigitsInEitherCase)
{
    std::string digest;
    // The high half of each byte counts up while the low half counts down: i = 0 gives 0x0F, i = 1
    // gives 0x1E, i = 15 gives 0xF0, and from i = 16 the series repeats. Written in hex, this is
    // the text in lower.
    for (int i = 0; i < 32; ++i) digest += char(0x10 * (i % 16) + (15 - i % 16));
    const std::string lower = "0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0";
    const struct {
        const char* what;
        std::string text;
        // Two separate answers: a digest of another file is well formed and still does not match.
        bool wellFormed, matches;
    } cases[] = {
        {"lower case", lower, true, true},
        {"upper case", "0F1E2D3C4B5A69788796A5B4C3D2E1F00F1E2D3C4B5A69788796A5B4C3D2E1F0", true, true},
        {"mixed case", "0f1E2d3C4b5A69788796a5B4c3D2e1F00f1e2d3c4b5a69788796a5b4c3d2e1f0", true, true},
        {"another digest", "1f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0", true, false},
        {"missing", "", false, false},
        {"one digit short", lower.substr(1), false, false},
        {"one digit more", lower + "0", false, false},
        {"not hexadecimal", "0g" + lower.substr(2), false, false},
        {"a blank inside", "0 " + lower.substr(2), false, false},
        {"a trailing blank", lower.substr(1) + " ", false, false},
        {"a prefix", "0x" + lower.substr(2), false, false},
    };
    for (const auto& c : cases) {
        // Two expectations follow, and the trace names the case for both.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(velorin::IsSha256Text(c.text), c.wellFormed);
        EXPECT_EQ(velorin::DigestMatches(digest, c.text), c.matches);
    }
    // The 31 bytes and the 62 digits agree with each other, so only the length can make this fail.
    EXPECT_FALSE(velorin::DigestMatches(digest.substr(1), lower.substr(2))) << "a digest that is not 32 bytes";
}

// The texts have to be identical, so a leading zero, a blank or a sign fails even where the number
// is the same. An empty size matches nothing, not even a file of 0 bytes.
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
    // The largest signed 64-bit value must come out in full.
    EXPECT_EQ(velorin::SizeText(9223372036854775807), "9223372036854775807");
}

// Dots are fine inside a name, but a name of dots and blanks alone is refused, since Windows drops
// such trailing characters. A colon is refused both as a drive prefix and as a stream separator.
// COM10 passes because device numbers have one digit.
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
        // Device names, in any case and with any extension, name no file of the folder.
        {"NUL", false},
        {"con.gz", false},
        {"Com1.gz", false},
        {"lpt9", false},
        {"AUX .gz", false},
        {"CONOUT$", false},
        {"COM10.gz", true},
        {"console.gz", true},
        {"nul_.gz", true},
    };
    for (const auto& c : cases) EXPECT_EQ(velorin::IsPlainFileName(c.name), c.plain) << c.name;
}

// A signed manifest still names the archive's file only among gzip names
// that are none of the programs' own files.
TEST(ManifestRules, TheArchiveNameIsAGzipNameThatIsNoneOfTheProgramsFiles)
{
    // The base name is "Velorin (1)". The names made from it for the hand-over, such as .NEW and
    // .wait, are refused in any letter case, while "Velorin (1).gz" stays allowed.
    const std::string program = "C:\\V\\Velorin (1).exe";
    const struct {
        const char* name;
        bool allowed;
    } cases[] = {
        {"Velorin.gz", true},
        {"VELORIN.GZ", true},
        {"Velorin (1).gz", true},
        {"写真.gz", true},
        {".gz", false},
        {"Velorin.zip", false},
        {"Velorin.gz.exe", false},
        {"..\\x.gz", false},
        {"config.ini", false},
        {"Upgrade.exe", false},
        {"Velorin (1).exe", false},
        {"velorin (1).NEW", false},
        {"Velorin (1).exe.old", false},
        {"Velorin (1).wait", false},
        {"page.htm", false},
        {"imagetemp.gz", false},
        {"ImageTemp.GZ", false},
        {"TUTIL32.dll", false},
        {"nul.gz", false},
    };
    // This rule is stricter than IsPlainFileName: .gz is a plain name there but no archive name
    // here, and imagetemp.gz is refused in spite of its gzip ending.
    for (const auto& c : cases) EXPECT_EQ(velorin::IsArchiveName(c.name, program), c.allowed) << c.name;
}

}  // namespace

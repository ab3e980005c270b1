// The address search over page texts: the two layouts, the 1000-character
// windows, the independent marker searches, and what is kept between lookups.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "main/retrieval/AddressSearch.h"
#include "main/retrieval/PageText.h"
#include "tests/support/Files.h"

namespace velorin {
namespace {

std::string Pad(size_t n)
{
    return std::string(n, 'x');
}

TEST(PageText, LineBreaksBecomeCrLfAndTextEndsAtNul)
{
    // A CR LF pair is one break, and so is a CR or LF that stands alone. Inputs with a zero byte
    // give their length explicitly, or the literal would end there; what follows that byte is
    // dropped, its line breaks included.
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"a\nb", "a\r\nb"},
        {"a\rb", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},
        {"a\n\rb", "a\r\n\r\nb"},  // LF then a lone CR: two breaks
        {"a\r\r\nb", "a\r\n\r\nb"},
        {"\n", "\r\n"},
        {"end\r", "end\r\n"},
        {std::string("ab\0cd\n", 6), "ab"},
        {std::string("\0abc", 4), ""},
        {"", ""},
        {"caf\xE9 \xFF", "caf\xE9 \xFF"},  // bytes pass unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(PageTextFromBytes(c.bytes), c.text) << c.bytes;
}

TEST(CopyOf, PositionsFromOneAndCountsThatAreNotPositive)
{
    // A start below 1 counts as 1 and does not shorten the count: -5 with 2 still gives "ab". A
    // count past the end gives what is left, and a count of zero or less gives an empty text.
    const struct {
        std::string text;
        int start, count;
        std::string expected;
    } cases[] = {
        {"abcdef", 1, 3, "abc"}, {"abcdef", 0, 2, "ab"}, {"abcdef", -5, 2, "ab"}, {"abcdef", 6, 10, "f"},
        {"abcdef", 7, 1, ""},    {"abcdef", 2, 0, ""},   {"abcdef", 2, -3, ""},   {"", 1, 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CopyOf(c.text, c.start, c.count), c.expected) << c.start << "," << c.count;
    // Positions count from 1 here too, which leaves 0 free to mean not found.
    EXPECT_EQ(PosOf("cd", "abcdcd"), 3);
    EXPECT_EQ(PosOf("CD", "abcdcd"), 0);  // case-sensitive
    EXPECT_EQ(PosOf("x", ""), 0);
}

// The expected windows below are cut from these two texts. A first window starts at its marker, so
// substr(6) drops "<meta " and substr(5) drops "<div ". In kOg, content= starts at offset 26.
const std::string kOg = "<meta property=\"og:image\" content=\"";
const std::string kA = "<div class=\"spaceball\" style=\"\"></div>\r\n<img src=\"";

// One lookup: the state it starts from and the whole state it must leave, since both windows carry
// over into the next lookup along with the address.
struct SearchCase {
    const char* name;
    std::string page;
    AddressSearchState before;
    AddressSearchState after;
};

TEST(AddressSearch, TableOfLookups)
{
    // The address here differs from the one inside the second window. That shows which path a
    // lookup took: a.jpg means the address was left alone, b.jpg means the kept window was
    // searched again.
    const AddressSearchState kept{"old window 1", "content=\"http://old/b.jpg\" />", "http://old/a.jpg"};
    // The same for layout A, whose search looks for img src= and a quote-bracket, so c.jpg can
    // only come from this kept window.
    const std::string keptA = "img src=\"http://old/c.jpg\">";
    // A "</div>" that ends exactly at the window's last character, and one
    // whose last character lies one past it.
    const std::string divEndsAt1000 = "class=\"spaceball\"" + Pad(977) + "</div>";
    // The class marker takes 17 characters and "</div>" takes 6: 17 + 977 + 6 = 1000 above, 1001
    // here.
    const std::string divEndsAt1001 = "class=\"spaceball\"" + Pad(978) + "</div>";

    // Each window is replaced only when its marker is found; otherwise the old one stays and is
    // searched in its place. A missing start marker keeps the address, while a missing end marker,
    // or one ahead of the start, empties it. In layout B the second window begins at content=, so
    // an end marker before that is cut away and the address behind it is still found. Where the
    // closing marker lies too far off, 980 is what remains of 1000 characters once content= is
    // found 20 into the window.
    const SearchCase cases[] = {
        {"layout B gives the content value exactly",
         "<head>\r\n" + kOg + "http://farm/1_z.jpg\" />\r\n",
         {},
         {kOg.substr(6) + "http://farm/1_z.jpg\" />\r\n", "content=\"http://farm/1_z.jpg\" />\r\n",
          "http://farm/1_z.jpg"}},
        {"layout A wins when both are present",
         kOg + "http://og/x.jpg\" />" + kA + "http://a/y.jpg\">",
         {},
         {kA.substr(5) + "http://a/y.jpg\">", "</div>\r\n<img src=\"http://a/y.jpg\">", "http://a/y.jpg"}},
        {"layout A address runs to the first quote-bracket, query and all",
         kA + "http://a/p.jpg?zz=1\" alt=\"t\">",
         {},
         {kA.substr(5) + "http://a/p.jpg?zz=1\" alt=\"t\">", "</div>\r\n<img src=\"http://a/p.jpg?zz=1\" alt=\"t\">",
          "http://a/p.jpg?zz=1\" alt=\"t"}},
        {"layout A: a link's quote-bracket before img src empties the address",
         "<div class=\"spaceball\"></div><a href=\"x\"><img src=\"http://a/p.jpg\">",
         kept,
         {"class=\"spaceball\"></div><a href=\"x\"><img src=\"http://a/p.jpg\">",
          "</div><a href=\"x\"><img src=\"http://a/p.jpg\">", ""}},
        {"layout A: no end marker empties the address",
         kA + "http://a/p.jpg",
         kept,
         {kA.substr(5) + "http://a/p.jpg", "</div>\r\n<img src=\"http://a/p.jpg", ""}},
        {"layout A: no </div> in the window keeps the second window, which is searched again",
         "class=\"spaceball\"" + Pad(1000) + "</div><img src=\"new\">",
         {"", keptA, "old"},
         {"class=\"spaceball\"" + Pad(983), keptA, "http://old/c.jpg"}},
        {"layout A: </div> ending at character 1000 is inside the window; img src= behind it is not",
         divEndsAt1000 + "img src=\"u\">",
         {"", keptA, "kept"},
         {divEndsAt1000, "</div>", "kept"}},
        {"layout A: </div> of which one character lies past the window is not seen",
         divEndsAt1001 + "img src=\"u\">",
         {"", keptA, "kept"},
         {divEndsAt1001.substr(0, 1000), keptA, "http://old/c.jpg"}},
        {"layout A chosen although it yields nothing: layout B is not tried",
         "class=\"spaceball\" " + kOg + "http://og/x.jpg\" />",
         {"", "", "kept"},
         {"class=\"spaceball\" " + kOg + "http://og/x.jpg\" />", "", "kept"}},
        {"layout B: closing marker behind the window gives an empty address",
         kOg + Pad(1000) + "\" />",
         kept,
         {(kOg + Pad(1000)).substr(6, 1000), (kOg + Pad(1000)).substr(26, 980), ""}},
        {"layout B: og:image without content= keeps the second window",
         "<meta property=\"og:image\" value=\"x\" />",
         kept,
         {"property=\"og:image\" value=\"x\" />", kept.secondWindow, "http://old/b.jpg"}},
        {"no marker at all keeps everything, and the kept window is searched again",
         "<html>nothing here</html>",
         kept,
         {kept.firstWindow, kept.secondWindow, "http://old/b.jpg"}},
        {"no marker and empty buffers keep the address",
         "<html></html>",
         {"", "", "http://prev/p.jpg"},
         {"", "", "http://prev/p.jpg"}},
        {"layout B: end marker right behind content= gives an empty address",
         kOg + "\" />",
         kept,
         {"property=\"og:image\" content=\"\" />", "content=\"\" />", ""}},
        {"layout B: an end marker before content= counts as missing address",
         "<meta property=\"og:image\" a=\"\" /> content=\"http://x/y.jpg\" />",
         {},
         {"property=\"og:image\" a=\"\" /> content=\"http://x/y.jpg\" />", "content=\"http://x/y.jpg\" />",
          "http://x/y.jpg"}},
        {"markers are case-sensitive",
         "<meta PROPERTY=\"og:image\" content=\"http://x/y.jpg\" />",
         {"", "", "kept"},
         {"", "", "kept"}},
    };
    for (const SearchCase& c : cases) {
        // The search changes the state in place, so each case works on a copy of its own.
        AddressSearchState state = c.before;
        SearchPictureAddress(c.page, state);
        EXPECT_EQ(state.firstWindow, c.after.firstWindow) << c.name;
        EXPECT_EQ(state.secondWindow, c.after.secondWindow) << c.name;
        EXPECT_EQ(state.address, c.after.address) << c.name;
    }
}

TEST(AddressSearch, LineBreaksCountTwiceTowardsTheWindow)
{
    // 470 lines of "x" with LF breaks: 940 bytes on disk, 1410 characters as
    // page text, so the closing marker falls outside the window.
    std::string lines;
    for (int i = 0; i < 470; ++i) lines += "x\n";
    // From the property marker to the end of the address are 43 characters. With 940 bytes of
    // lines the closing marker ends at 43 + 940 + 4 = 987, inside the window; with 1410 characters
    // it starts only after 1453.
    const std::string file = "<meta property=\"og:image\" content=\"http://a/b.jpg" + lines + "\" />";
    AddressSearchState onDisk;
    // The search does not convert line breaks itself, so raw bytes can be passed to show the
    // difference that PageTextFromBytes makes.
    SearchPictureAddress(file, onDisk);
    EXPECT_FALSE(onDisk.address.empty()) << "bytes as stored fit the window";

    AddressSearchState asText;
    SearchPictureAddress(PageTextFromBytes(file), asText);
    EXPECT_EQ(asText.address, "");
}

TEST(AddressSearch, NulByteEndsThePage)
{
    // The count of 4 keeps the zero byte in the string, and the complete og:image tag stands
    // behind it. Page text ends at "<p>", and with both windows empty there is nothing older to
    // search, so the address stays.
    const std::string file = std::string("<p>\0", 4) + "<meta property=\"og:image\" content=\"http://a/b.jpg\" />";
    AddressSearchState state{"", "", "before"};
    SearchPictureAddress(PageTextFromBytes(file), state);
    EXPECT_EQ(state.address, "before");
}

TEST(AddressSearch, SecondLookupOfPageWithoutMarkersKeepsTheFirstAddress)
{
    // Both lookups must share this state. The second page has no marker, so the window kept from
    // the first is searched again and gives the same address.
    AddressSearchState state;
    SearchPictureAddress(kOg + "http://farm/first.jpg\" />", state);
    ASSERT_EQ(state.address, "http://farm/first.jpg");
    SearchPictureAddress("<html>moved</html>", state);
    EXPECT_EQ(state.address, "http://farm/first.jpg");
}

// The directory comes from a macro that the build has to define.
std::string ReadFixture(const std::string& name)
{
    return testsupport::ReadWholeFile(std::string(VELORIN_FIXTURES_DIR) + "/" + name);
}

TEST(AddressSearch, RealPhotoPagesYieldTheirOgImage)
{
    const struct {
        const char* file;
        const char* address;
    } pages[] = {
        {"flickr-ogimage-1.html", "http://farm7.staticflickr.com/6198/6038315155_2875860c4b_z.jpg"},
        {"flickr-ogimage-2.html", "http://farm4.staticflickr.com/3419/3303881265_c6924748e8_z.jpg"},
    };
    for (const auto& page : pages) {
        const std::string bytes = ReadFixture(page.file);
        // A fixture that is cut short stops the test here, before its missing markers could look
        // like a failure of the search.
        ASSERT_GT(bytes.size(), 100000u) << page.file;
        // A new state for each page, so that an address found on the page before cannot carry over
        // and hide a failed search.
        AddressSearchState state;
        SearchPictureAddress(PageTextFromBytes(bytes), state);
        EXPECT_EQ(state.address, page.address) << page.file;
    }
}

}  // namespace
}  // namespace velorin

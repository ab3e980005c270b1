// The largest size of a photo among those its page lists: page excerpts in
// the forms pages write them, with and without the sizes' dimensions, and
// the addresses that are not this photo's.
#include <gtest/gtest.h>

#include "main/retrieval/PhotoSizes.h"

namespace velorin {
namespace {

// The photo's number, 52345678901, ties the sizes together; the secret after it may differ from
// size to size. The final "b" is the size that another address must beat in the cases that start
// from this one.
const std::string kPreview = "https://live.staticflickr.com/65535/52345678901_4f1c2d3e5a_b.jpg";

// An entry of the inline JSON that lists a size: escaped slashes, the
// address between its width and height as pages write it.
std::string JsonSize(const std::string& letter, const std::string& file, int width, int height)
{
    // The width is a bare number before the address and the height a quoted one after it, so the
    // search has to read both spellings and look on both sides. The letter and the file are passed
    // separately and must agree, as nothing here checks them.
    return "\"" + letter + "\":{\"label\":\"" + letter + "\",\"width\":" + std::to_string(width) +
           ",\"url\":\"https:\\/\\/live.staticflickr.com\\/65535\\/" + file + "\",\"height\":\"" +
           std::to_string(height) + "\"},";
}

// A candidate must carry the same photo number and the same host. Among those left, pixel
// dimensions decide if every size has them; otherwise the letters' rank does. The result is a full
// address with plain slashes, or empty when nothing beats the markers' own size.
TEST(PhotoSizes, TheLargestSizeOfTheSamePhotoOnTheSameHost)
{
    // This tag names the preview without dimensions. That alone does not bring the letters' rank
    // back: where the JSON states 1024x683 for the same address, "x" at 4000x3000 still wins
    // although its letter has no rank.
    const std::string og = "<meta property=\"og:image\" content=\"" + kPreview + "\" />\n";
    const std::string base = "https://live.staticflickr.com/65535/";
    // Several cases are built so that the two ways of ranking disagree. A "6k" of 1500x1000 loses
    // to a "k" of 2048x1365 while all dimensions are known, but an "o" without any beats that same
    // "k", because one gap sends the whole choice to the letters. In the case of other photos, the
    // only real candidate is "c" at 800x533, below the preview's 1024x683, so the answer is empty.
    const struct {
        const char* what;
        std::string page;
        std::string address;  // the markers' address
        std::string largest;  // empty: the markers' address stays
    } cases[] = {
        {"JSON-escaped sizes with dimensions, up to an original with its own secret and format",
         og + "<script>{\"sizes\":{" + JsonSize("b", "52345678901_4f1c2d3e5a_b.jpg", 1024, 683) +
             JsonSize("o", "52345678901_9a8b7c6d5e_o.png", 6000, 4000) +
             JsonSize("k", "52345678901_4f1c2d3e5a_k.jpg", 2048, 1365) + "}}</script>",
         kPreview, base + "52345678901_9a8b7c6d5e_o.png"},
        {"plain addresses without dimensions: the letters' rank decides",
         og + "<a href=\"" + base + "52345678901_4f1c2d3e5a_c.jpg\">800</a> <a href=\"" + base +
             "52345678901_4f1c2d3e5a_h.jpg\">1600</a> <a href=\"" + base + "52345678901_4f1c2d3e5a_z.jpg\">640</a>",
         kPreview, base + "52345678901_4f1c2d3e5a_h.jpg"},
        {"protocol-relative, fetched on the markers' scheme",
         og + "<img src=\"//live.staticflickr.com/65535/52345678901_4f1c2d3e5a_k.jpg\" alt=\"\">", kPreview,
         base + "52345678901_4f1c2d3e5a_k.jpg"},
        {"the JSON's protocol-relative form with escaped slashes",
         og + "{\"src\":\"\\/\\/live.staticflickr.com\\/65535\\/52345678901_4f1c2d3e5a_5k.jpg\"}", kPreview,
         base + "52345678901_4f1c2d3e5a_5k.jpg"},
        {"dimensions stated for every size decide over the letters",
         og + "{" + JsonSize("b", "52345678901_4f1c2d3e5a_b.jpg", 1024, 683) +
             JsonSize("x", "52345678901_4f1c2d3e5a_x.jpg", 4000, 3000) +
             JsonSize("k", "52345678901_4f1c2d3e5a_k.jpg", 2048, 1365) + "}",
         kPreview, base + "52345678901_4f1c2d3e5a_x.jpg"},
        {"HTML attributes beside the address count as dimensions",
         og + "{" + JsonSize("b", "52345678901_4f1c2d3e5a_b.jpg", 1024, 683) + "}<img width=\"1500\" src=\"" + base +
             "52345678901_4f1c2d3e5a_6k.jpg\" height=\"1000\"><img src=\"" + base +
             "52345678901_4f1c2d3e5a_k.jpg\" width=\"2048\" height=\"1365\">",
         kPreview, base + "52345678901_4f1c2d3e5a_k.jpg"},
        {"a size without dimensions puts every size back to the letters' rank",
         og + "{" + JsonSize("k", "52345678901_4f1c2d3e5a_k.jpg", 2048, 1365) + "}<a href=\"" + base +
             "52345678901_9a8b7c6d5e_o.gif\">original</a>",
         kPreview, base + "52345678901_9a8b7c6d5e_o.gif"},
        {"other photos' larger sizes, a number that only begins like this one's among them",
         og + "{" + JsonSize("o", "99999999999_aaaaaaaaaa_o.jpg", 8000, 6000) +
             JsonSize("k", "523456789010_4f1c2d3e5a_k.jpg", 2048, 1365) +
             JsonSize("c", "52345678901_4f1c2d3e5a_c.jpg", 800, 533) + "}<a href=\"" + base +
             "52345678901x_4f1c2d3e5a_o.jpg\">",
         kPreview, ""},
        {"the same photo on another host",
         og + "<a href=\"https://farm66.staticflickr.com/65535/52345678901_4f1c2d3e5a_k.jpg\">", kPreview, ""},
        {"only the markers' own size", og + "{" + JsonSize("b", "52345678901_4f1c2d3e5a_b.jpg", 1024, 683) + "}",
         kPreview, ""},
        {"an unknown size letter counts below every known one",
         og + "<a href=\"" + base + "52345678901_4f1c2d3e5a_x.jpg\">", kPreview, ""},
        {"sizes of another server folder are still this photo's",
         og + "<a href=\"https://live.staticflickr.com/7372/52345678901_4f1c2d3e5a_3k.jpg\">", kPreview,
         "https://live.staticflickr.com/7372/52345678901_4f1c2d3e5a_3k.jpg"},
        {"an address without the photo's number", og + "<a href=\"https://example.org/pictures/photo_k.jpg\">",
         "https://example.org/pictures/photo_b.jpg", ""},
        {"an address without a host", "<a href=\"//x/52345678901_a_o.jpg\">", "52345678901_a_b.jpg", ""},
        {"an address that is cut short by the page ends where the page does",
         og + "<a href=\"https://live.staticflickr.com/65535/52345678901_4f1c2d3e5a_o", kPreview, ""},
        {"a preview of the default size, no letter, and the small ones below it",
         "<a href=\"" + base + "52345678901_4f1c2d3e5a_m.jpg\"><a href=\"" + base + "52345678901_4f1c2d3e5a_sq.jpg\">",
         base + "52345678901_4f1c2d3e5a.jpg", ""},
        {"a loopback server with its port",
         "<a href=\"http://127.0.0.1:8080/img/123_abc_o.png\"><a href=\"http://127.0.0.1:9090/img/123_abc_6k.png\">",
         "http://127.0.0.1:8080/img/123_abc_b.jpg", "http://127.0.0.1:8080/img/123_abc_o.png"},
    };
    for (const auto& c : cases) {
        // The cases share one assertion, so the trace is what tells which page failed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LargestSizeAddress(c.page, c.address), c.largest);
    }
}

// Rank 0 or above means a known letter, and a lower rank means a larger picture. Only the order is
// checked, not the numbers, so a new letter can be put in between without changing the others
// here.
TEST(PhotoSizes, LettersRankFromTheOriginalDown)
{
    // The empty string is the default size, whose address has no letter; it stands below "z" and
    // above "n".
    const char* const largestFirst[] = {"o", "6k", "5k", "4k", "3k", "k", "h", "l", "b", "c",
                                        "z", "",   "n",  "m",  "w",  "q", "s", "t", "sq"};
    // Starting at -1 lets the first letter have rank 0 and rules out negative ranks.
    int previous = -1;
    for (const char* letter : largestFirst) {
        const std::optional<int> rank = SizeLetterRank(letter);
        // This must stop the test, since the next line reads the rank and an empty optional has
        // none to read.
        ASSERT_TRUE(rank) << letter;
        // Strictly greater, so two letters sharing a rank fail as well as two in the wrong order.
        EXPECT_GT(*rank, previous) << letter;
        previous = *rank;
    }
    // The letters are matched whole and by case: "K" is not "k", and "o2" is not "o". The check is
    // on the optional holding no value, so a rank of 0 would still count as known.
    for (const char* unknown : {"x", "K", "o2", "7k"}) EXPECT_FALSE(SizeLetterRank(unknown)) << unknown;
}

}  // namespace
}  // namespace velorin

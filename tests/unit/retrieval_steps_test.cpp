// The Go and dropped files step by step, on a fake window, folder and web:
// what the user sees, in which order, what lands in the folder, and how
// each failure ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/retrieval/Retrieval.h"
#include "retrieval_fake_host.h"
#include "toolkit/Error.h"

namespace {

using velorin::testing::FakeRetrievalHost;
using Events = std::vector<std::string>;

const std::string kFolder = "C:\\Velorin\\";
const std::string kPageUrl = "https://www.flickr.com/photos/someone/6038/";
const std::string kPictureUrl = "https://live.example/6038_b.jpg";
const std::string kDownloadFailed =
    "box Erreur durant le t\xE9l\xE9"
    "chargement";

std::string PageB(const std::string& address)
{
    return "<html><head>\n<meta property=\"og:image\" content=\"" + address + "\" />\n</head></html>\n";
}
std::string PageA(const std::string& address)
{
    return "<div class=\"photo\">\n<div class=\"spaceball\"></div>\n<img src=\"" + address + "\">\n</div>\n";
}

class RetrievalTest : public ::testing::Test {
protected:
    FakeRetrievalHost host;
    velorin::Retrieval retrieval{host};
};

TEST_F(RetrievalTest, AGoFetchesThePageFindsThePictureAndShowsIt)
{
    const struct {
        const char* what;
        std::string page;
    } layouts[] = {
        {"og:image tag", PageB(kPictureUrl + "?zz=1")},
        {"spaceball div", PageA(kPictureUrl + "?zz=1")},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        host = FakeRetrievalHost{};
        host.pages[kPageUrl] = layout.page;
        host.pictures[kPictureUrl + "?zz=1"] = FakeRetrievalHost::Picture("jpeg bytes");
        host.pictures[kPictureUrl] = FakeRetrievalHost::Picture("jpeg bytes");
        retrieval.Go(kPageUrl);
        EXPECT_EQ(host.events, (Events{
                                   "busy for a Go",
                                   "read fields",
                                   "language",
                                   "panel at 40",
                                   "fetch page " + kPageUrl,
                                   "write " + kFolder + "page.htm",
                                   "panel at 32",
                                   // The address is cut at its query; its last three characters name the file.
                                   "fetch picture " + kPictureUrl + " as " + kFolder + "imagetemp.jpg",
                                   "write " + kFolder + "imagetemp.jpg",
                                   "show 409x273",
                                   "fields " + kPictureUrl + " | jpg",
                                   "idle after a Go",
                               }));
        EXPECT_EQ(host.files[kFolder + "page.htm"], layout.page);
        EXPECT_EQ(host.files[kFolder + "imagetemp.jpg"], "jpeg bytes");
        EXPECT_FALSE(retrieval.InProgress());
    }
}

TEST_F(RetrievalTest, APageThatCannotBeHadOrWrittenEndsWithTheMessageAndChangesNothing)
{
    const struct {
        const char* what;
        bool served;
        bool writable;
    } cases[] = {{"download fails", false, true}, {"page.htm cannot be written", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeRetrievalHost{};
        host.fields = {"http://earlier/picture.png", "png"};
        if (c.served) host.pages[kPageUrl] = PageB(kPictureUrl);
        if (!c.writable) host.unwritable.insert(kFolder + "page.htm");
        retrieval.Go(kPageUrl);
        const Events tail(host.events.end() - 3, host.events.end());
        EXPECT_EQ(tail, (Events{kDownloadFailed, "fields http://earlier/picture.png | png", "idle after a Go"}));
        EXPECT_TRUE(host.EventsLike("fetch picture").empty());
        EXPECT_TRUE(host.EventsLike("panel at 32").empty());
        EXPECT_TRUE(host.files.empty());
    }
}

TEST_F(RetrievalTest, WithoutItsMarkersThePageLeavesTheAddressAndThePreviousPictureComesAgain)
{
    const std::string earlier = "http://earlier/picture.png";
    const struct {
        const char* what;
        std::string page;
        std::string fetched;  // "" for no picture download at all
        Events ending;
    } cases[] = {
        {"no marker at all",
         "<html><body>This photo has moved.</body></html>",
         earlier,
         {"write " + kFolder + "imagetemp.png", "show 409x273", "fields " + earlier + " | png"}},
        {"og:image without content",
         "<meta property=\"og:image\" />",
         earlier,
         {"write " + kFolder + "imagetemp.png", "show 409x273", "fields " + earlier + " | png"}},
        {"spaceball without img: layout B is not tried",
         "<div class=\"spaceball\"></div>\n<meta property=\"og:image\" content=\"" + kPictureUrl + "\" />",
         earlier,
         {"write " + kFolder + "imagetemp.png", "show 409x273", "fields " + earlier + " | png"}},
        // The start marker is there, the end marker is not: the address becomes empty.
        {"og:image content never closed",
         "<meta property=\"og:image\" content=\"" + kPictureUrl + "\">",
         "",
         {kDownloadFailed, "fields  | "}},
        {"img src never closed",
         "<div class=\"spaceball\"></div><img src=\"" + kPictureUrl,
         "",
         {kDownloadFailed, "fields  | "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeRetrievalHost{};
        host.fields = {earlier, "png"};
        host.pages[kPageUrl] = c.page;
        host.pictures[earlier] = FakeRetrievalHost::Picture("png bytes");
        retrieval.Go(kPageUrl);
        Events expected = c.ending;
        expected.push_back("idle after a Go");
        EXPECT_EQ(Events(host.events.end() - long(expected.size()), host.events.end()), expected);
        const Events fetched = host.EventsLike("fetch picture");
        if (c.fetched.empty()) {
            // An empty address names "imagetemp." and fetches nothing.
            EXPECT_EQ(fetched, Events{"fetch picture  as " + kFolder + "imagetemp."});
        } else {
            EXPECT_EQ(fetched, Events{"fetch picture " + c.fetched + " as " + kFolder + "imagetemp.png"});
        }
    }
}

TEST_F(RetrievalTest, APictureThatCannotBeHadOrWrittenEndsWithTheMessage)
{
    const struct {
        const char* what;
        std::string address;
        bool served;
        bool writable;
    } cases[] = {
        {"download fails", kPictureUrl, false, true},
        {"imagetemp.jpg cannot be written", kPictureUrl, true, false},
        // Its last three characters would name a file elsewhere: nothing is fetched or written.
        {"extension with a slash", "http://127.0.0.1:1/ab", true, true},
        {"extension with a colon", "file:///C:/x:ab", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeRetrievalHost{};
        host.pages[kPageUrl] = PageB(c.address);
        if (c.served) host.pictures[c.address] = FakeRetrievalHost::Picture("bytes");
        if (!c.writable) host.unwritable.insert(kFolder + "imagetemp.jpg");
        retrieval.Go(kPageUrl);
        const Events tail(host.events.end() - 3, host.events.end());
        EXPECT_EQ(tail[0], kDownloadFailed);
        EXPECT_EQ(tail[2], "idle after a Go");
        EXPECT_TRUE(host.EventsLike("show").empty());
        EXPECT_EQ(host.files.size(), 1u) << "page.htm only";
    }
}

TEST_F(RetrievalTest, APictureThatCannotBeDecodedIsWrittenThenRaisesWithTheWindowBack)
{
    const struct {
        const char* what;
        std::string address;
        std::string message;
        std::string file;
    } cases[] = {
        {"unknown extension", "http://pics/photo.jpeg", "Unknown picture file extension (.peg)", "imagetemp.peg"},
        {"an error page under a picture's name", "http://pics/photo.png", "The data is not a PNG picture",
         "imagetemp.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeRetrievalHost{};
        host.pages[kPageUrl] = PageB(c.address);
        host.pictures[c.address] = FakeRetrievalHost::Undecodable("served bytes", c.message);
        try {
            retrieval.Go(kPageUrl);
            ADD_FAILURE() << "no error";
        } catch (const ui::Error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // The window is back and the fields written before the error reaches its box.
        const Events tail(host.events.end() - 3, host.events.end());
        EXPECT_EQ(tail[0], "write " + kFolder + c.file);
        EXPECT_EQ(tail[2], "idle after a Go");
        EXPECT_EQ(host.files[kFolder + c.file], "served bytes");
        EXPECT_TRUE(host.EventsLike("show").empty());
        EXPECT_FALSE(retrieval.InProgress());
    }
}

TEST_F(RetrievalTest, DroppedPagesRunTheirLookupsInTurnAndAGifNameStopsTheDrop)
{
    host.files[kFolder + "one.htm"] = PageB("http://pics/one.bmp");
    host.files[kFolder + "three.htm"] = PageB("http://pics/three.jpg");
    host.pictures["http://pics/one.bmp"] = FakeRetrievalHost::Picture("bmp");
    host.pictures["http://pics/three.jpg"] = FakeRetrievalHost::Picture("jpg");
    retrieval.Drop({kFolder + "one.htm", kFolder + "two.gif", kFolder + "three.htm"});
    EXPECT_EQ(host.events, (Events{
                               "busy for a drop",
                               "read fields",
                               "read " + kFolder + "one.htm",
                               "panel at 32",
                               "fetch picture http://pics/one.bmp as " + kFolder + "imagetemp.bmp",
                               "write " + kFolder + "imagetemp.bmp",
                               "show 409x273",
                               "fields http://pics/one.bmp | bmp",
                               "idle after a drop",
                               "box D\xE9sol\xE9, mais le format d'image GIF n'est pas support\xE9 par ce programme",
                           }));
    // No language applied, no page written for a dropped page.
    EXPECT_FALSE(host.files.count(kFolder + "page.htm"));
}

TEST_F(RetrievalTest, ADroppedFileThatCannotBeReadRaisesAndTheFilesAfterItWait)
{
    host.files[kFolder + "last.htm"] = PageB("http://pics/last.png");
    try {
        retrieval.Drop({kFolder + "a folder", kFolder + "last.htm"});
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"C:\\Velorin\\a folder\". ", 0), 0u);
    }
    EXPECT_EQ(host.events, (Events{"busy for a drop", "read fields", "read " + kFolder + "a folder", "fields  | Edit2",
                                   "idle after a drop"}));
}

TEST_F(RetrievalTest, AFileDroppedDuringAGoRunsOnceTheGoHasEnded)
{
    host.pages[kPageUrl] = PageB("http://pics/go.png");
    host.pictures["http://pics/go.png"] = FakeRetrievalHost::Picture("png");
    host.files[kFolder + "dropped.htm"] = PageB("http://pics/dropped.bmp");
    host.pictures["http://pics/dropped.bmp"] = FakeRetrievalHost::Picture("bmp");
    // The window answers during the Go's downloads: the drop comes in then.
    host.onEvent = [&](const std::string& e) {
        if (e == "fetch picture http://pics/go.png as " + kFolder + "imagetemp.png") {
            retrieval.Drop({kFolder + "dropped.htm"});
            // Its message may even be handled before the Go ends: it waits on.
            retrieval.RunDeferredDrop();
        }
    };
    retrieval.Go(kPageUrl);
    host.onEvent = nullptr;
    EXPECT_TRUE(host.EventsLike("read " + kFolder).empty()) << "the drop ran inside the Go";
    EXPECT_EQ(host.events.back(), "schedule the waiting drop");
    EXPECT_EQ(host.fields.extension, "png");

    host.events.clear();
    retrieval.RunDeferredDrop();
    EXPECT_EQ(host.EventsLike("read " + kFolder), Events{"read " + kFolder + "dropped.htm"});
    EXPECT_EQ(host.fields.extension, "bmp");
    EXPECT_EQ(host.events.back(), "idle after a drop");
    // Nothing waits any more.
    host.events.clear();
    retrieval.RunDeferredDrop();
    EXPECT_TRUE(host.events.empty());
}

}  // namespace

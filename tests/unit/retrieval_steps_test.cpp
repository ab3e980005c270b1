// The Go and dropped files step by step, on a fake window, folder and web:
// what the user sees, in which order, what lands in the folder, and how
// each failure ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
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
const std::string kDownloadFailed = "message Erreur durant le téléchargement";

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
    // A fresh window, folder and web, and a retrieval that has done nothing yet.
    void Reset()
    {
        host = FakeRetrievalHost{};
        retrieval.emplace(host, host, host, kFolder);
    }
    // As if a Go had already brought this picture.
    void Remember(const std::string& address, const std::string& extension)
    {
        host.pages["http://earlier/page"] = PageB(address);
        host.pictures[address] = FakeRetrievalHost::Picture("earlier bytes");
        retrieval->Go("http://earlier/page");
        ASSERT_EQ(retrieval->Last().extension, extension);
        host.events.clear();
        host.files.clear();
    }

    // The last events.
    Events Tail(size_t count) const
    {
        return Events(host.events.end() - long(std::min(count, host.events.size())), host.events.end());
    }

    FakeRetrievalHost host;
    std::optional<velorin::Retrieval> retrieval{std::in_place, host, host, host, kFolder};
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
        Reset();
        host.pages[kPageUrl] = layout.page;
        host.pictures[kPictureUrl + "?zz=1"] = FakeRetrievalHost::Picture("jpeg bytes");
        host.pictures[kPictureUrl] = FakeRetrievalHost::Picture("jpeg bytes");
        retrieval->Go(kPageUrl);
        EXPECT_EQ(host.events, (Events{
                                   "busy for a Go",
                                   // The request goes out before the window's own work, which
                                   // runs while the server answers.
                                   "request page " + kPageUrl,
                                   "language",
                                   "panel at 40",
                                   "fetch page " + kPageUrl,
                                   "write " + kFolder + "page.htm",
                                   "panel at 32",
                                   // The address is cut at its query; its last three characters name the file.
                                   "fetch picture " + kPictureUrl + " as " + kFolder + "imagetemp.jpg",
                                   "write " + kFolder + "imagetemp.jpg",
                                   "show 409x273",
                                   "idle after a Go",
                               }));
        EXPECT_EQ(host.files[kFolder + "page.htm"].content, layout.page);
        EXPECT_EQ(host.files[kFolder + "imagetemp.jpg"].content, "jpeg bytes");
        // The retrieval keeps the last picture: what Save copies and a page without marker fetches again.
        EXPECT_EQ(retrieval->Last().address, kPictureUrl);
        EXPECT_EQ(retrieval->Last().extension, "jpg");
        EXPECT_TRUE(retrieval->Last().saveable);
        EXPECT_EQ(retrieval->PictureFile(), kFolder + "imagetemp.jpg");
    }
}

TEST_F(RetrievalTest, BeforeAnyPictureSaveWouldCopyTheStartExtensionAndEraseForgetsThePicture)
{
    EXPECT_EQ(retrieval->Last().extension, "Edit2");
    EXPECT_FALSE(retrieval->Last().saveable);
    EXPECT_EQ(retrieval->PictureFile(), kFolder + "imagetemp.Edit2");
    Remember("http://earlier/picture.png", "png");
    retrieval->Forget();
    EXPECT_EQ(retrieval->Last().address, "");
    EXPECT_FALSE(retrieval->Last().saveable);
    // Its file stays, and so does its extension.
    EXPECT_EQ(retrieval->PictureFile(), kFolder + "imagetemp.png");
}

TEST_F(RetrievalTest, APageThatCannotBeHadEndsWithTheMessageAndChangesNothing)
{
    Remember("http://earlier/picture.png", "png");
    retrieval->Go(kPageUrl);
    EXPECT_EQ(Tail(2), (Events{kDownloadFailed, "idle after a Go"}));
    EXPECT_TRUE(host.EventsLike("fetch picture").empty());
    EXPECT_TRUE(host.EventsLike("panel at 32").empty());
    EXPECT_TRUE(host.files.empty());
    EXPECT_EQ(retrieval->Last().address, "http://earlier/picture.png");
    EXPECT_EQ(retrieval->Last().extension, "png");
}

// A file of the Go that cannot be written is said by the error that names
// it, once the window is back; the earlier files stay as they were.
TEST_F(RetrievalTest, AFileOfTheGoThatCannotBeWrittenRaisesTheErrorThatNamesIt)
{
    for (const std::string file : {"page.htm", "imagetemp.jpg"}) {
        SCOPED_TRACE(file);
        Reset();
        host.pages[kPageUrl] = PageB(kPictureUrl);
        host.pictures[kPictureUrl] = FakeRetrievalHost::Picture("jpeg bytes");
        host.unwritable.insert(kFolder + file);
        try {
            retrieval->Go(kPageUrl);
            ADD_FAILURE() << "no error";
        } catch (const ui::Error& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot create file \"" + kFolder + file + "\". Access is denied");
        }
        EXPECT_EQ(Tail(2), (Events{"write " + kFolder + file, "idle after a Go"}));
        EXPECT_TRUE(host.EventsLike("show").empty());
        EXPECT_TRUE(host.EventsLike("message").empty());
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
         {"write " + kFolder + "imagetemp.png", "show 409x273"}},
        {"og:image without content",
         "<meta property=\"og:image\" />",
         earlier,
         {"write " + kFolder + "imagetemp.png", "show 409x273"}},
        {"spaceball without img: layout B is not tried",
         "<div class=\"spaceball\"></div>\n<meta property=\"og:image\" content=\"" + kPictureUrl + "\" />",
         earlier,
         {"write " + kFolder + "imagetemp.png", "show 409x273"}},
        // The start marker is there, the end marker is not: the address becomes empty.
        {"og:image content never closed",
         "<meta property=\"og:image\" content=\"" + kPictureUrl + "\">",
         "",
         {kDownloadFailed}},
        {"img src never closed", "<div class=\"spaceball\"></div><img src=\"" + kPictureUrl, "", {kDownloadFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Remember(earlier, "png");
        host.pages[kPageUrl] = c.page;
        retrieval->Go(kPageUrl);
        Events expected = c.ending;
        expected.push_back("idle after a Go");
        EXPECT_EQ(Tail(expected.size()), expected);
        const Events fetched = host.EventsLike("fetch picture");
        if (c.fetched.empty()) {
            // An empty address names "imagetemp." and fetches nothing.
            EXPECT_EQ(fetched, Events{"fetch picture  as " + kFolder + "imagetemp."});
            EXPECT_EQ(retrieval->Last().address, "");
            EXPECT_EQ(retrieval->Last().extension, "");
        } else {
            EXPECT_EQ(fetched, Events{"fetch picture " + c.fetched + " as " + kFolder + "imagetemp.png"});
            EXPECT_EQ(retrieval->Last().address, earlier);
        }
    }
}

TEST_F(RetrievalTest, APictureThatCannotBeHadEndsWithTheMessage)
{
    const struct {
        const char* what;
        std::string address;
        bool served;
    } cases[] = {
        {"download fails", kPictureUrl, false},
        // Its last three characters would name a file elsewhere: nothing is fetched or written.
        {"extension with a slash", "http://127.0.0.1:1/ab", true},
        {"extension with a colon", "file:///C:/x:ab", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        host.pages[kPageUrl] = PageB(c.address);
        if (c.served) host.pictures[c.address] = FakeRetrievalHost::Picture("bytes");
        retrieval->Go(kPageUrl);
        EXPECT_EQ(Tail(2), (Events{kDownloadFailed, "idle after a Go"}));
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
        Reset();
        host.pages[kPageUrl] = PageB(c.address);
        host.pictures[c.address] = FakeRetrievalHost::Undecodable("served bytes", c.message);
        try {
            retrieval->Go(kPageUrl);
            ADD_FAILURE() << "no error";
        } catch (const ui::Error& error) {
            EXPECT_EQ(error.what(), c.message);
        }
        // The window is back and the last picture kept before the error reaches its box.
        EXPECT_EQ(Tail(2), (Events{"write " + kFolder + c.file, "idle after a Go"}));
        EXPECT_EQ(host.files[kFolder + c.file].content, "served bytes");
        EXPECT_TRUE(host.EventsLike("show").empty());
        EXPECT_EQ(retrieval->PictureFile(), kFolder + c.file);
    }
}

// What the folder holds, file by file.
std::map<std::string, std::string> Contents(const FakeRetrievalHost& host)
{
    std::map<std::string, std::string> contents;
    for (const auto& [path, file] : host.files) contents[path] = file.content;
    return contents;
}

// A Go the user stops ends without a word, with the folder, the last picture
// and the address as they were before it: a page.htm it had already written
// is put back, or removed when there was none.
TEST_F(RetrievalTest, AGoTheUserStopsEndsQuietlyAsIfItHadNotBeenMade)
{
    const std::string earlier = "http://earlier/picture.png";
    const struct {
        const char* what;
        std::string stoppedAt;
        bool earlierPage;
        Events ending;
    } cases[] = {
        {"during the page", kPageUrl, true, {"fetch page " + kPageUrl, "idle after a stopped Go"}},
        {"during the picture, an earlier page put back",
         kPictureUrl,
         true,
         {"fetch picture " + kPictureUrl + " as " + kFolder + "imagetemp.jpg", "write " + kFolder + "page.htm",
          "idle after a stopped Go"}},
        {"during the picture, the only page removed",
         kPictureUrl,
         false,
         {"fetch picture " + kPictureUrl + " as " + kFolder + "imagetemp.jpg", "delete " + kFolder + "page.htm",
          "idle after a stopped Go"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Remember(earlier, "png");
        host.files[kFolder + "imagetemp.png"].content = "earlier bytes";
        if (c.earlierPage) host.files[kFolder + "page.htm"].content = "earlier page";
        const auto before = Contents(host);
        host.pages[kPageUrl] = PageB(kPictureUrl);
        host.pictures[kPictureUrl] = FakeRetrievalHost::Picture("jpeg bytes");
        host.stoppedByUser.insert(c.stoppedAt);

        retrieval->Go(kPageUrl);
        EXPECT_EQ(Tail(c.ending.size()), c.ending);
        EXPECT_TRUE(host.EventsLike("message").empty());
        EXPECT_TRUE(host.EventsLike("show").empty());
        EXPECT_EQ(Contents(host), before);
        EXPECT_EQ(retrieval->Last().address, earlier);
        EXPECT_EQ(retrieval->Last().extension, "png");
        EXPECT_TRUE(retrieval->Last().saveable);

        // The same address then goes through as any Go.
        host.stoppedByUser.clear();
        retrieval->Go(kPageUrl);
        EXPECT_EQ(host.events.back(), "idle after a Go");
        EXPECT_EQ(host.files[kFolder + "imagetemp.jpg"].content, "jpeg bytes");
        EXPECT_EQ(retrieval->Last().extension, "jpg");
    }
}

TEST_F(RetrievalTest, StoppingADroppedFilesPictureStopsTheRestOfTheDrop)
{
    host.files[kFolder + "one.htm"] = PageB("http://pics/one.bmp");
    host.files[kFolder + "two.htm"] = PageB("http://pics/two.jpg");
    host.pictures["http://pics/one.bmp"] = FakeRetrievalHost::Picture("bmp");
    host.pictures["http://pics/two.jpg"] = FakeRetrievalHost::Picture("jpg");
    host.stoppedByUser.insert("http://pics/one.bmp");
    retrieval->Drop({kFolder + "one.htm", kFolder + "two.htm"});
    EXPECT_EQ(host.events, (Events{
                               "busy for a drop",
                               "panel at 32",
                               "read " + kFolder + "one.htm",
                               "panel at 32",
                               "fetch picture http://pics/one.bmp as " + kFolder + "imagetemp.bmp",
                               "idle after a stopped drop",
                           }));
    EXPECT_EQ(retrieval->Last().extension, "Edit2");
    EXPECT_FALSE(retrieval->Last().saveable);
}

// The read of a dropped file is stopped as a download is: the drop ends
// there, the files after it untouched, the last picture as it was.
TEST_F(RetrievalTest, StoppingTheReadOfADroppedFileStopsTheDrop)
{
    host.files[kFolder + "one.htm"] = PageB("http://pics/one.bmp");
    host.files[kFolder + "two.htm"] = PageB("http://pics/two.jpg");
    host.pictures["http://pics/one.bmp"] = FakeRetrievalHost::Picture("bmp");
    host.pictures["http://pics/two.jpg"] = FakeRetrievalHost::Picture("jpg");
    retrieval->Drop({kFolder + "one.htm"});
    host.events.clear();
    host.stoppedByUser.insert(kFolder + "two.htm");
    retrieval->Drop({kFolder + "two.htm", kFolder + "one.htm"});
    EXPECT_EQ(host.events, (Events{
                               "busy for a drop",
                               "panel at 32",
                               "stopped reading " + kFolder + "two.htm",
                               "idle after a stopped drop",
                           }));
    EXPECT_EQ(retrieval->Last().address, "http://pics/one.bmp");
    EXPECT_EQ(retrieval->Last().extension, "bmp");
    EXPECT_TRUE(retrieval->Last().saveable);
}

TEST_F(RetrievalTest, DroppedPagesRunTheirLookupsInTurnAndAGifNameStopsTheDrop)
{
    host.files[kFolder + "one.htm"] = PageB("http://pics/one.bmp");
    host.files[kFolder + "three.htm"] = PageB("http://pics/three.jpg");
    host.pictures["http://pics/one.bmp"] = FakeRetrievalHost::Picture("bmp");
    host.pictures["http://pics/three.jpg"] = FakeRetrievalHost::Picture("jpg");
    retrieval->Drop({kFolder + "one.htm", kFolder + "two.gif", kFolder + "three.htm"});
    EXPECT_EQ(host.events, (Events{
                               "busy for a drop",
                               "panel at 32",
                               "read " + kFolder + "one.htm",
                               "panel at 32",
                               "fetch picture http://pics/one.bmp as " + kFolder + "imagetemp.bmp",
                               "write " + kFolder + "imagetemp.bmp",
                               "show 409x273",
                               "idle after a drop",
                               "message Désolé, mais le format d'image GIF n'est pas supporté par ce programme",
                           }));
    // No language applied, no page written for a dropped page.
    EXPECT_FALSE(host.Has(kFolder + "page.htm"));
    EXPECT_EQ(retrieval->Last().extension, "bmp");
}

TEST_F(RetrievalTest, ADroppedFileThatCannotBeReadRaisesAndTheFilesAfterItWait)
{
    host.files[kFolder + "last.htm"] = PageB("http://pics/last.png");
    try {
        retrieval->Drop({kFolder + "a folder", kFolder + "last.htm"});
        ADD_FAILURE() << "no error";
    } catch (const ui::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("Cannot open file \"C:\\Velorin\\a folder\". ", 0), 0u);
    }
    EXPECT_EQ(host.events,
              (Events{"busy for a drop", "panel at 32", "read " + kFolder + "a folder", "idle after a drop"}));
    EXPECT_EQ(retrieval->Last().extension, "Edit2");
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
            retrieval->Drop({kFolder + "dropped.htm"});
            // Its message may even be handled before the Go ends: it waits on.
            retrieval->RunDeferredDrop();
        }
    };
    retrieval->Go(kPageUrl);
    host.onEvent = nullptr;
    EXPECT_TRUE(host.EventsLike("read " + kFolder).empty()) << "the drop ran inside the Go";
    EXPECT_EQ(host.events.back(), "schedule the waiting drop");
    EXPECT_EQ(retrieval->Last().extension, "png");

    host.events.clear();
    retrieval->RunDeferredDrop();
    EXPECT_EQ(host.EventsLike("read " + kFolder), Events{"read " + kFolder + "dropped.htm"});
    EXPECT_EQ(retrieval->Last().extension, "bmp");
    EXPECT_EQ(host.events.back(), "idle after a drop");
    // Nothing waits any more.
    host.events.clear();
    retrieval->RunDeferredDrop();
    EXPECT_TRUE(host.events.empty());
}

// While the update check holds the controls, a Go cannot start (Go is
// disabled) and dropped files wait until the check gives the controls back.
TEST_F(RetrievalTest, WhileTheUpdateCheckHoldsTheControlsNothingStartsAndDropsWait)
{
    host.files[kFolder + "one.htm"] = PageB("http://pics/one.bmp");
    host.files[kFolder + "two.htm"] = PageB("http://pics/two.png");
    host.pictures["http://pics/one.bmp"] = FakeRetrievalHost::Picture("bmp");
    host.pictures["http://pics/two.png"] = FakeRetrievalHost::Picture("png");
    host.pages[kPageUrl] = PageB(kPictureUrl);
    host.updateHolds = true;
    retrieval->Go(kPageUrl);
    retrieval->Drop({kFolder + "one.htm", kFolder + "two.htm"});
    EXPECT_TRUE(host.events.empty());

    host.updateHolds = false;
    retrieval->RunDeferredDrop();
    EXPECT_EQ(host.EventsLike("read " + kFolder),
              (Events{"read " + kFolder + "one.htm", "read " + kFolder + "two.htm"}));
    EXPECT_EQ(retrieval->Last().extension, "png");
}

}  // namespace

namespace {

// A photo page that names its preview in its markers and lists the photo's
// other sizes, the original among them, in its inline JSON.
const std::string kPreview = "http://live.example/65535/6038_ab12_b.jpg";
const std::string kLarge = "http://live.example/65535/6038_ab12_k.jpg";
const std::string kOriginal = "http://live.example/65535/6038_cd34_o.png";
const std::string kSizesPage = PageB(kPreview) +
                               "<script>{\"k\":{\"url\":\"http:\\/\\/live.example\\/65535\\/6038_ab12_k.jpg\"},"
                               "\"o\":{\"url\":\"http:\\/\\/live.example\\/65535\\/6038_cd34_o.png\"}}</script>";

// With the largest size chosen, the picture step tries the largest size the
// page lists first, under its own extension, and the markers' picture only
// when that one cannot be had; a failure is said only when both fail.
TEST_F(RetrievalTest, WithTheLargestSizeChosenTheLargestComesFirstAndTheMarkersPictureIsTheWayBack)
{
    const std::string fetchOriginal = "fetch picture " + kOriginal + " as " + kFolder + "imagetemp.png";
    const std::string fetchPreview = "fetch picture " + kPreview + " as " + kFolder + "imagetemp.jpg";
    const struct {
        const char* what;
        bool chosen;
        std::string page;
        std::map<std::string, velorin::DownloadedPicture> served;
        Events ending;  // from the busy panel at 32 on
        std::string extension;
    } cases[] = {
        {"not chosen: the markers' picture alone",
         false,
         kSizesPage,
         {{kOriginal, FakeRetrievalHost::Picture("png")}, {kPreview, FakeRetrievalHost::Picture("jpg")}},
         {fetchPreview, "write " + kFolder + "imagetemp.jpg", "show 409x273", "idle after a Go"},
         "jpg"},
        {"chosen: the original, under its own extension",
         true,
         kSizesPage,
         {{kOriginal, FakeRetrievalHost::Picture("png")}, {kPreview, FakeRetrievalHost::Picture("jpg")}},
         {fetchOriginal, "write " + kFolder + "imagetemp.png", "show 409x273", "idle after a Go"},
         "png"},
        {"chosen, the original not served: the markers' picture without a word",
         true,
         kSizesPage,
         {{kPreview, FakeRetrievalHost::Picture("jpg")}},
         {fetchOriginal, fetchPreview, "write " + kFolder + "imagetemp.jpg", "show 409x273", "idle after a Go"},
         "jpg"},
        {"chosen, the original undecodable: nothing of it kept, the markers' picture shown",
         true,
         kSizesPage,
         {{kOriginal, FakeRetrievalHost::Undecodable("<html>", "The data is not a PNG picture")},
          {kPreview, FakeRetrievalHost::Picture("jpg")}},
         {fetchOriginal, fetchPreview, "write " + kFolder + "imagetemp.jpg", "show 409x273", "idle after a Go"},
         "jpg"},
        {"chosen, neither served: the one message",
         true,
         kSizesPage,
         {},
         {fetchOriginal, fetchPreview, kDownloadFailed, "idle after a Go"},
         "jpg"},
        {"chosen, a page that lists no other size",
         true,
         PageB(kPreview),
         {{kPreview, FakeRetrievalHost::Picture("jpg")}},
         {fetchPreview, "write " + kFolder + "imagetemp.jpg", "show 409x273", "idle after a Go"},
         "jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        host.largestSize = c.chosen;
        host.pages[kPageUrl] = c.page;
        host.pictures = c.served;
        retrieval->Go(kPageUrl);
        const auto panel = std::find(host.events.begin(), host.events.end(), "panel at 32");
        ASSERT_NE(panel, host.events.end());
        EXPECT_EQ(Events(panel + 1, host.events.end()), c.ending);
        EXPECT_EQ(retrieval->Last().extension, c.extension);
        EXPECT_EQ(retrieval->PictureFile(), kFolder + "imagetemp." + c.extension);
        // The address the markers gave is the one a page without marker fetches again.
        EXPECT_EQ(retrieval->Last().address, kPreview);
        EXPECT_FALSE(host.Has(kFolder + (c.extension == "png" ? "imagetemp.jpg" : "imagetemp.png")));
    }
}

TEST_F(RetrievalTest, WithTheLargestSizeChosenAStopDuringTheLargestStopsTheGoAndADropLooksToo)
{
    host.largestSize = true;
    host.pages[kPageUrl] = kSizesPage;
    host.pictures[kOriginal] = FakeRetrievalHost::Picture("png");
    host.pictures[kPreview] = FakeRetrievalHost::Picture("jpg");
    host.stoppedByUser.insert(kOriginal);
    retrieval->Go(kPageUrl);
    // Nothing of the Go stays: the page it wrote is removed again.
    EXPECT_EQ(Tail(3), (Events{"fetch picture " + kOriginal + " as " + kFolder + "imagetemp.png",
                               "delete " + kFolder + "page.htm", "idle after a stopped Go"}));
    EXPECT_TRUE(host.EventsLike("fetch picture " + kPreview).empty());
    EXPECT_FALSE(host.Has(kFolder + "page.htm"));

    // A saved page dropped on the window gives its largest size as well.
    host.stoppedByUser.clear();
    host.events.clear();
    host.files[kFolder + "saved.htm"] = kSizesPage;
    retrieval->Drop({kFolder + "saved.htm"});
    EXPECT_EQ(host.EventsLike("fetch picture"),
              Events{"fetch picture " + kOriginal + " as " + kFolder + "imagetemp.png"});
    EXPECT_EQ(host.events.back(), "idle after a drop");
    EXPECT_EQ(retrieval->Last().extension, "png");
}

}  // namespace

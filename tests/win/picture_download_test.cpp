// A picture's download against the local test server, decoded while its
// bytes come: the same display raster as decoding the bytes whole, whatever
// the framing and however the bytes trickle in; a transfer cut short fails
// with nothing said of the bytes; a stop ends it promptly, the decoding
// with it; bytes that came whole but are no picture raise the decoder's error.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <wincodec.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "driver/HttpServer_win.h"
#include "main/retrieval/LoadPicture_win.h"
#include "main/retrieval/WebDownload_win.h"
#include "tests/support/RasterDifference.h"
#include "tests/win/picture_encoder.h"
#include "toolkit/Error.h"

namespace velorin {
namespace {

using Response = e2e::HttpServer::Response;
using testsupport::RasterDifference;

constexpr int kBoxWidth = 449, kBoxHeight = 273;
constexpr uint32_t kWhite = 0xFFFFFF;

// A photo-like picture: noise, which JPEG keeps about a megabyte of, far
// more than a body must hold to be decoded as it comes.
std::string NoisyPicture(const GUID& container, int width, int height)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ui::Raster picture(width, height);
    std::mt19937 random(11);
    for (uint32_t& p : picture.pixels) p = 0xFF000000u | (uint32_t(random()) & 0xFFFFFF);
    const std::string bytes = pictest::EncodeWithSystem(picture, container);
    CoUninitialize();
    return bytes;
}

// The bytes, `step` at a time, `everyMs` apart, after the first `atOnce`.
Response Trickling(const std::string& body, size_t atOnce, size_t step, DWORD everyMs)
{
    Response response;
    response.body = body;
    response.dripAfter = atOnce;
    response.dripStep = step;
    response.dripEveryMs = everyMs;
    return response;
}

// Stops the download once this much has come, when told to.
class StoppingWatch : public ui::ProgressWatch {
public:
    explicit StoppingWatch(std::uint64_t stopAt = 0) : stopAt_(stopAt) {}
    DWORD stoppedAt = 0;

    void Begin(const ui::WorkProgress& progress, std::function<void()> stop) override
    {
        progress_ = &progress;
        stop_ = std::move(stop);
    }
    void Update() override
    {
        if (!stopAt_ || !stop_ || progress_->done < stopAt_) return;
        stoppedAt = GetTickCount();
        const auto stop = stop_;
        stop_ = nullptr;
        stop();
    }
    void End() override {}

private:
    const std::uint64_t stopAt_;
    const ui::WorkProgress* progress_ = nullptr;
    std::function<void()> stop_;
};

Fetched<DownloadedPicture> Download(const e2e::HttpServer& server, const std::string& path, const std::string& name,
                                    ui::ProgressWatch& watch)
{
    return DownloadPicture(server.Url(path), name, kBoxWidth, kBoxHeight, kWhite, watch);
}

TEST(PictureDownload, APictureDecodedAsItComesLooksAsOneDecodedWhole)
{
    const struct {
        const char* name;
        std::string bytes;
    } pictures[] = {
        {"photo.jpg", NoisyPicture(GUID_ContainerFormatJpeg, 900, 700)},
        // Its kind says its size in its first bytes too.
        {"original.png", NoisyPicture(GUID_ContainerFormatPng, 500, 400)},
        // Its kind is decoded once all of it has come.
        {"scan.bmp", NoisyPicture(GUID_ContainerFormatBmp, 400, 300)},
    };
    for (const auto& picture : pictures) {
        ASSERT_GT(picture.bytes.size(), 256u * 1024) << picture.name;
        const ui::Raster expected =
            DecodeForDisplay(picture.name, picture.bytes.data(), picture.bytes.size(), kBoxWidth, kBoxHeight, kWhite);
        e2e::HttpServer server;
        server.Respond("/at-once", Trickling(picture.bytes, 0, 1, 0));
        server.Respond("/trickling", Trickling(picture.bytes, 16 * 1024, 64 * 1024, 15));
        Response chunked = Trickling(picture.bytes, 16 * 1024, 64 * 1024, 15);
        chunked.chunked = true;  // no length: decoded once whole
        server.Respond("/chunked", chunked);
        for (const std::string path : {"/at-once", "/trickling", "/chunked"}) {
            SCOPED_TRACE(std::string(picture.name) + " " + path);
            StoppingWatch watch;
            const Fetched<DownloadedPicture> fetched = Download(server, path, picture.name, watch);
            ASSERT_EQ(fetched.end, ui::WorkEnd::Done);
            EXPECT_FALSE(fetched.value.decodeError);
            EXPECT_TRUE(fetched.value.bytes == picture.bytes);
            ASSERT_EQ(fetched.value.shown.width, expected.width);
            ASSERT_EQ(fetched.value.shown.height, expected.height);
            EXPECT_EQ(RasterDifference(fetched.value.shown, expected), 0);
        }
    }
}

TEST(PictureDownload, ATransferCutShortFailsWithNothingSaidOfItsBytes)
{
    const std::string photo = NoisyPicture(GUID_ContainerFormatJpeg, 900, 700);
    e2e::HttpServer server;
    Response cut = Trickling(photo.substr(0, photo.size() * 3 / 5), 16 * 1024, 64 * 1024, 15);
    cut.declaredLength = int64_t(photo.size());  // then the server closes
    server.Respond("/cut.jpg", cut);
    StoppingWatch watch;
    const Fetched<DownloadedPicture> fetched = Download(server, "/cut.jpg", "cut.jpg", watch);
    EXPECT_EQ(fetched.end, ui::WorkEnd::Failed);
    EXPECT_FALSE(fetched.value.decodeError);
    EXPECT_TRUE(fetched.value.shown.Empty());
}

TEST(PictureDownload, AStopEndsTheTransferAndItsDecodingPromptly)
{
    const std::string photo = NoisyPicture(GUID_ContainerFormatJpeg, 900, 700);
    e2e::HttpServer server;
    // All of it would take about two seconds.
    server.Respond("/slow.jpg", Trickling(photo, 16 * 1024, photo.size() / 20 + 1, 100));
    StoppingWatch watch(photo.size() / 4);
    const Fetched<DownloadedPicture> fetched = Download(server, "/slow.jpg", "slow.jpg", watch);
    const DWORD ended = GetTickCount();
    EXPECT_EQ(fetched.end, ui::WorkEnd::Cancelled);
    ASSERT_NE(watch.stoppedAt, 0u);
    std::printf("from the stop to the download's end: %lu ms\n", static_cast<unsigned long>(ended - watch.stoppedAt));
    // Far less than the second and a half the rest would take; not a speed check.
    EXPECT_LT(ended - watch.stoppedAt, 1200u);
    EXPECT_TRUE(fetched.value.bytes.empty());
}

TEST(PictureDownload, BytesThatCameWholeButAreNoPictureRaiseTheDecodersError)
{
    // A JPEG's first marker, then no frame header in sight.
    std::string notPhoto = "\xFF\xD8\xFF";
    notPhoto.resize(600 * 1024, 'x');
    e2e::HttpServer server;
    server.Respond("/not.jpg", Trickling(notPhoto, 16 * 1024, 64 * 1024, 10));
    StoppingWatch watch;
    const Fetched<DownloadedPicture> fetched = Download(server, "/not.jpg", "not.jpg", watch);
    ASSERT_EQ(fetched.end, ui::WorkEnd::Done);
    EXPECT_TRUE(fetched.value.bytes == notPhoto);
    ASSERT_TRUE(fetched.value.decodeError);
    try {
        std::rethrow_exception(fetched.value.decodeError);
    } catch (const ui::Error& error) {
        EXPECT_STREQ(error.what(), "Invalid picture");
    }
}

}  // namespace
}  // namespace velorin

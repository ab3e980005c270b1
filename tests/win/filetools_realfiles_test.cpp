// The gzip worker on real gzip files from elsewhere: each decompresses as
// `gzip -dc` does (first member only) or fails with the code its damage calls
// for. The reference outputs were made by data/make_gzip_expected.sh.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/win/filetools_support.h"

namespace velorin {
namespace {

std::string ReferenceOutput(const std::string& file)
{
    std::string here = __FILE__;
    here = here.substr(0, here.find_last_of("/\\") + 1);
    const std::string path = here[0] == '/' ? fttest::HostPath(here) : here;
    return fttest::ReadWholeFile(path + "data\\gzip-dc\\" + file + ".out");
}

TEST(GunzipWorker, RealGzipFiles)
{
    struct Case {
        const char* file;
        int32_t code;
        const char* output;  // the output's name; nullptr: none may be written
        long expectedSize;   // -1: all of gzip -dc's output; else its first bytes (first member)
        bool prefixOnly;     // damaged: what is on disk is a prefix of gzip -dc's output
    };
    const Case cases[] = {
        {"flate2-good-file.gz", 0, "flate2-good-file", -1, false},
        {"flate2-hello_world.txt.gz", 0, "flate2-hello_world.txt", -1, false},
        {"flate2-multi.gz", 0, "flate2-multi", 6, false},
        {"flate2-corrupt-file.gz", 0x3004, "flate2-corrupt-file", -1, true},
        {"go-issue6550.gz", 0x3004, "go-issue6550", -1, true},
        {"hszlib-bad-crc.gz", 0x3009, "hszlib-bad-crc", -1, false},
        {"hszlib-hello.gz", 0, "hello", -1, false},
        {"hszlib-not-gzip", 0x3008, nullptr, 0, false},
        {"hszlib-two-files.gz", 0, "hszlib-two-files", 6, false},
        {"libarchive-test_compat_gzip_1.tgz", 0, "test-split.taraa", 1000, false},
        {"libarchive-test_compat_gzip_2.tgz", 0, "libarchive-test_compat_gzip_2", -1, false},
        {"libarchive-test_empty.gz", 0, "test_empty", -1, false},
        {"libarchive-test_read_filter_gzip_recursive.gz", 0x3009, "libarchive-test_read_filter_gzip_recursive", -1,
         false},
        {"libarchive-test_read_too_many_filters.gz", 0, "libarchive-test_read_too_many_filters", -1, false},
        {"pako-gzip-headers.gz", 0x3004, "test name", -1, true},
        {"pako-gzip-joined-bgzip.gz", 0, "pako-gzip-joined-bgzip", 65280, false},
        {"pako-gzip-joined.gz", 0, "1.txt", 19, false},
    };
    const std::string fixtures = fttest::HostPath(VELORIN_FIXTURES_DIR "/gzip/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fttest::ScratchFolder dest(std::string("real"));
        const fttest::WorkerRun run = fttest::RunGunzip(fixtures + c.file, dest.Path());
        EXPECT_TRUE(run.doneMark);
        EXPECT_EQ(run.code, c.code);
        if (!c.output) {
            EXPECT_EQ(dest.Listing(), "");
            continue;
        }
        ASSERT_EQ(dest.Listing(), c.output);
        const std::string produced = fttest::ReadWholeFile(dest / c.output);
        std::string expected = ReferenceOutput(c.file);
        if (c.expectedSize >= 0) {
            ASSERT_GE(expected.size(), static_cast<size_t>(c.expectedSize));
            expected.resize(c.expectedSize);
        }
        if (c.prefixOnly) {
            EXPECT_EQ(produced, expected.substr(0, produced.size()));
        } else {
            EXPECT_EQ(produced, expected);
        }
    }
}

}  // namespace
}  // namespace velorin

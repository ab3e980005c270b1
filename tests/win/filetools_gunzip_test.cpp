// The gzip worker on files: naming, header parts, damaged files, overwrite,
// time and attributes, cancel.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/unit/gzip_builder.h"
#include "tests/win/filetools_support.h"
#include "toolkit/Files_win.h"

namespace velorin {
namespace {

using fttest::ReadWholeFile;
using fttest::RunGunzip;
using fttest::ScratchFolder;
using fttest::WriteWholeFile;

// Runs the gzip worker on archives built in memory and checks its code, the output's name and
// bytes, and what else lies in the folders. Two builders return tables of cases, which RunCases
// plays one by one in fresh folders; the remaining tests arrange their own files for truncation,
// stamps, blocked files and cancelling. Code 0 is success, 0x3001 an output that cannot be
// created, 0x3002 a source that cannot be opened, 0x3004 a broken header or body, 0x3008 no gzip
// data, 0x3009 a mismatch at the end and 0x3014 a requested stop.
struct GzCase {
    std::string what;
    std::string sourceName;  // the gzip file's name in the source folder
    std::string bytes;       // the gzip file
    int32_t code;
    std::string outputName;  // in the destination folder; empty when nothing may be written
    std::string output;      // its expected bytes
};

std::vector<GzCase> HeaderCases()
{
    std::vector<GzCase> cases;
    const std::string data = gztest::SampleData(5000);
    // Each of the four bits switches one optional header part, so 0 to 15 covers every
    // combination. Mask 5, for example, has the extra field and the comment but no name, so the
    // output is named after the source: src.dat.gz gives src.dat.
    for (int mask = 0; mask < 16; ++mask) {
        gztest::Member member;
        member.data = data;
        // The explicit length 7 is needed because the text holds a NUL, which would otherwise end
        // it after three characters. The field is one subfield: the id AB, the little-endian
        // length 3, then xyz.
        if (mask & 1) member.extra = std::string("AB\x03\x00xyz", 7);
        if (mask & 2) member.name = "stored.bin";
        if (mask & 4) member.comment = "built by the tests";
        if (mask & 8) member.headerCrc = true;
        cases.push_back({"flags mask " + std::to_string(mask), "src.dat.gz", member.Bytes(), 0,
                         (mask & 2) ? "stored.bin" : "src.dat", data});
    }
    return cases;
}

std::vector<GzCase> NamingAndDamageCases()
{
    const std::string data = gztest::SampleData(70000, 9);
    gztest::Member plain;
    plain.data = data;
    // Works on a copy, so plain itself stays without a stored name for the other cases.
    const auto named = [&](const std::string& name) {
        gztest::Member member = plain;
        member.name = name;
        return member.Bytes();
    };
    gztest::Member second;
    second.data = "second member\n";
    second.name = "second.txt";
    gztest::Member badCrc = plain;
    // Flipping one bit of the right CRC leaves the compressed body intact: everything decodes, and
    // only the check at the end fails.
    badCrc.crc = gztest::Crc32(data) ^ 1;
    gztest::Member badSize = plain;
    // The trailer claims 70001 bytes where 70000 are decoded.
    badSize.isize = static_cast<uint32_t>(data.size() + 1);
    gztest::Member big;
    // Three full blocks of 1 MiB and a last one of 12345 bytes.
    big.data = gztest::SampleData(3 * 1048576 + 12345, 4);
    gztest::Member blockMultiple;
    // Exactly two blocks, so the data ends on a block boundary with no partial block after it.
    blockMultiple.data = gztest::NoiseData(2 * 1048576);
    const std::string whole = plain.Bytes();
    // With several members or trailing junk, only the first member is written and the code is
    // still 0. The two 0x3004 cases differ in what they leave. Fifteen bytes of cut.gz hold the
    // ten fixed header bytes and "Velor", so the name never ends and no file is made. In bad.gz
    // the header is whole, so the output exists, but the body's first byte, 0x07, announces a
    // final block of the reserved type 3 and nothing is decoded.
    return {
        {"no stored name, two extensions", "Velorin.new.gz", whole, 0, "Velorin.new", data},
        {"no stored name, no extension", "archive", whole, 0, "archive", data},
        {"stored name wins over the file's", "anything.gz", named("Velorin.new"), 0, "Velorin.new", data},
        {"stored name with a folder", "a.gz", named("sub\\x.exe"), 0, "x.exe", data},
        {"stored name climbing out", "a.gz", named("..\\x.exe"), 0, "x.exe", data},
        {"stored name with a drive", "a.gz", named("C:\\Windows\\x.exe"), 0, "x.exe", data},
        {"stored name naming the parent", "a.gz", named(".."), 0, "a", data},
        {"stored name naming a device", "a.gz", named("NUL"), 0, "a", data},
        {"stored name naming a device with an extension", "a.gz", named("aux.exe"), 0, "a", data},
        {"several members", "m.gz", whole + second.Bytes(), 0, "m", data},
        {"trailing junk", "j.gz", whole + "junk after the member", 0, "j", data},
        {"several blocks", "big.gz", big.Bytes(), 0, "big", big.data},
        {"exact multiple of the block", "even.gz", blockMultiple.Bytes(), 0, "even", blockMultiple.data},
        {"wrong CRC keeps the output", "crc.gz", badCrc.Bytes(), 0x3009, "crc", data},
        {"wrong length keeps the output", "size.gz", badSize.Bytes(), 0x3009, "size", data},
        {"not gzip", "text.gz", "This is not a gzip file!\n", 0x3008, "", ""},
        {"empty file", "empty.gz", "", 0x3008, "", ""},
        {"ends inside the name", "cut.gz", named("Velorin.new").substr(0, 15), 0x3004, "", ""},
        {"corrupt body", "bad.gz", plain.Header() + std::string("\x07\xff\xff\xff", 4) + std::string(8, '\0'), 0x3004,
         "bad", ""},
    };
}

void RunCases(const std::vector<GzCase>& cases)
{
    for (const GzCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each case keeps one case's output from showing up in the next one's
        // listing.
        ScratchFolder root("case");
        CreateDirectoryA((root / "src").c_str(), nullptr);
        CreateDirectoryA((root / "dest").c_str(), nullptr);
        const std::string source = root / ("src\\" + c.sourceName);
        WriteWholeFile(source, c.bytes);
        // The destination is given without its trailing backslash: the worker adds it.
        const fttest::WorkerRun run = RunGunzip(source, root / "dest");
        EXPECT_TRUE(run.doneMark);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(fttest::ListFolder(root / "dest\\"), c.outputName);
        // Without an expected output there is no file to read; the empty listing above is the
        // whole check.
        if (!c.outputName.empty()) {
            EXPECT_EQ(ReadWholeFile(root / ("dest\\" + c.outputName)), c.output);
        }
        // Nothing lands beside the destination, whatever the stored name says.
        EXPECT_EQ(root.Listing(), "dest|src");
        // The worker must leave its source as it was, on failure as well as on success.
        EXPECT_EQ(ReadWholeFile(source), c.bytes);
    }
}

TEST(GunzipWorker, ReadsEveryHeaderPartCombination)
{
    RunCases(HeaderCases());
}

TEST(GunzipWorker, NamesTheOutputAndReportsDamage)
{
    RunCases(NamingAndDamageCases());
}

TEST(GunzipWorker, TruncatedFileEndsWithMismatchAndKeepsWhatWasDecoded)
{
    ScratchFolder folder("trunc");
    gztest::Member member;
    member.data = gztest::NoiseData(500000);
    const std::string whole = member.Bytes();
    // Cuts inside the compressed data, so the trailer is gone too. Unlike a cut inside the header,
    // which gives 0x3004, this ends with 0x3009.
    WriteWholeFile(folder / "t.gz", whole.substr(0, whole.size() / 2));
    CreateDirectoryA((folder / "out").c_str(), nullptr);
    const fttest::WorkerRun run = RunGunzip(folder / "t.gz", folder / "out\\");
    EXPECT_EQ(run.code, 0x3009);
    const std::string partial = ReadWholeFile(folder / "out\\t");
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), member.data.size());
    // What was decoded before the cut must be right byte for byte, not merely present.
    EXPECT_EQ(partial, member.data.substr(0, partial.size()));
}

TEST(GunzipWorker, OverwritesAReadOnlyOutputAndCopiesTheSourcesStamp)
{
    ScratchFolder folder("stamp");
    gztest::Member member;
    member.data = "new contents\r\n";
    member.name = "Velorin.new";
    WriteWholeFile(folder / "Velorin.gz", member.Bytes());
    // At 38 bytes against 14, the old file would leave a visible tail if it were overwritten
    // without being truncated.
    WriteWholeFile(folder / "Velorin.new", "old contents, longer than the new ones");
    // Windows refuses to open a read-only file for writing, so the worker has to deal with the
    // attribute before it can replace the file.
    ASSERT_TRUE(SetFileAttributesA((folder / "Velorin.new").c_str(), FILE_ATTRIBUTE_READONLY));

    // The source's time is far from MTIME (2023) and from now.
    SYSTEMTIME when{2001, 2, 6, 3, 4, 5, 6, 0};
    FILETIME sourceTime;
    SystemTimeToFileTime(&when, &sourceTime);
    ASSERT_EQ(ui::SetLastWriteTimeOf(folder / "Velorin.gz", sourceTime), 0u);

    // The order matters. In the first round the output starts read-only and the source is not, so
    // the attribute must go; in the second the source is read-only and the output must gain it.
    for (const DWORD sourceAttributes : {DWORD(FILE_ATTRIBUTE_ARCHIVE), DWORD(FILE_ATTRIBUTE_READONLY)}) {
        SCOPED_TRACE(sourceAttributes);
        ASSERT_TRUE(SetFileAttributesA((folder / "Velorin.gz").c_str(), sourceAttributes));
        const fttest::WorkerRun run = RunGunzip(folder / "Velorin.gz", folder.Path());
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(ReadWholeFile(folder / "Velorin.new"), member.data);
        const DWORD attributes = GetFileAttributesA((folder / "Velorin.new").c_str());
        // Only the read-only bit is compared; the other attributes may differ.
        EXPECT_EQ(attributes & FILE_ATTRIBUTE_READONLY, sourceAttributes & FILE_ATTRIBUTE_READONLY);
        const FILETIME outputTime = ui::LastWriteTimeOf(folder / "Velorin.new");
        EXPECT_EQ(CompareFileTime(&outputTime, &sourceTime), 0);
    }
}

TEST(GunzipWorker, RefusesToOverwriteItsOwnSource)
{
    ScratchFolder folder("self");
    gztest::Member member;
    member.data = gztest::SampleData(1000);
    const std::string bytes = member.Bytes();
    // With neither an extension nor a stored name, the output would also be called "archive", in
    // the same folder. Creating it would destroy the input, so the worker must refuse first.
    WriteWholeFile(folder / "archive", bytes);
    const fttest::WorkerRun run = RunGunzip(folder / "archive", folder.Path());
    EXPECT_EQ(run.code, 0x3001);
    EXPECT_EQ(ReadWholeFile(folder / "archive"), bytes);
    EXPECT_EQ(folder.Listing(), "archive");
}

TEST(GunzipWorker, ReportsSourcesThatCannotBeOpenedAndOutputsThatCannotBeCreated)
{
    ScratchFolder folder("open");
    gztest::Member member;
    member.data = "data";
    WriteWholeFile(folder / "a.gz", member.Bytes());

    EXPECT_EQ(RunGunzip(folder / "missing.gz", folder.Path()).code, 0x3002);
    {
        HANDLE locked = CreateFileA((folder / "a.gz").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        EXPECT_EQ(RunGunzip(folder / "a.gz", folder.Path()).code, 0x3002);
        CloseHandle(locked);
    }
    // The worker does not create a missing destination folder.
    EXPECT_EQ(RunGunzip(folder / "a.gz", folder / "no such folder").code, 0x3001);
    {
        // "a" is the name a.gz unpacks to, so the handle opened next without sharing blocks the
        // output, not the source.
        WriteWholeFile(folder / "a", "in use");
        HANDLE locked = CreateFileA((folder / "a").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        EXPECT_EQ(RunGunzip(folder / "a.gz", folder.Path()).code, 0x3001);
        // Must come before the read below, which the unshared handle would block.
        CloseHandle(locked);
        EXPECT_EQ(ReadWholeFile(folder / "a"), "in use");
    }
}

TEST(GunzipWorker, StopsOnRequestBetweenBlocksAndAnUnstartedOneNeverRuns)
{
    ScratchFolder folder("cancel");
    gztest::Member member;
    member.data = gztest::SampleData(5 * 1048576);
    WriteWholeFile(folder / "c.gz", member.Bytes());
    fttest::MakeFolder(folder / "out");
    {
        ui::Joined<GunzipWorker> worker(folder / "c.gz", folder / "out", true, 1048576);
        // Asking before the thread starts makes the outcome exact: one block is still decoded,
        // because the request takes effect only after it. Of 5 MiB, 1048576 bytes are done.
        worker.RequestStop();
        worker.Start();
        WaitForSingleObject(worker.EndHandle(), INFINITE);
        EXPECT_TRUE(worker.IsDone());
        EXPECT_EQ(worker.ErrorCode(), 0x3014);
        EXPECT_EQ(worker.BytesDone(), 1048576);
    }
    // The finished block stays on disk after a stop; the partial output is not deleted.
    EXPECT_EQ(ReadWholeFile(folder / "out\\c"), member.data.substr(0, 1048576));
    {
        // Made suspended and freed unstarted: nothing is written.
        ui::Joined<GunzipWorker> worker(folder / "c.gz", folder / "unstarted", true, 1048576);
        // Gives a thread that wrongly ran time to show itself.
        Sleep(20);
        EXPECT_FALSE(worker.IsDone());
    }
    EXPECT_EQ(folder.Listing(), "c.gz|out");
}

}  // namespace
}  // namespace velorin

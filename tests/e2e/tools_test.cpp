// The console tools as a user runs them, with paths in any script: the
// arguments arrive whole and the files are read and written under the names
// given, in folders that the ANSI code page cannot spell.
#include <gtest/gtest.h>

#include "driver/Driver_win.h"
#include "tests/unit/gzip_builder.h"

namespace {

using namespace e2e;

// Runs a tool of the build folder with its arguments, in `folder` (a
// working folder cannot be longer than MAX_PATH); its exit code.
DWORD RunTool(const std::string& tool, const std::vector<std::string>& arguments, const std::string& folder)
{
    const std::string program = BuildFolder() + tool;
    std::string line = Quote(program);
    for (const std::string& argument : arguments) line.append(" ").append(Quote(argument));
    Process process = Process::Start(line, folder);
    DWORD code = 99;
    if (!process.WaitExit(60000, &code)) return 99;
    return code;
}

struct Place {
    const char* what;
    std::string folder;  // inside the test's folder, with its trailing backslash
};

// Folders named in other scripts, the second one so deep that the tools'
// paths are longer than MAX_PATH (each name stays short enough for any file
// system's limit on one name).
std::vector<Place> Places(const TempFolder& temp)
{
    std::string deep = temp / "深い Глубокая ✓\\";
    while (testsupport::Wide(deep).size() < 250) deep += "папка 文件夹 " + std::to_string(deep.size()) + "\\";
    return {{"CJK, Cyrillic and a symbol", temp / "写真 Фото ✓\\"}, {"past MAX_PATH", deep}};
}

void MakeFolders(const std::string& path)
{
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        MakeFolder(path.substr(0, at));
}

TEST(Tools, GunzipReadsAndWritesUnderNamesInAnyScript)
{
    TempFolder temp;
    for (const Place& place : Places(temp)) {
        SCOPED_TRACE(place.what);
        MakeFolders(place.folder);
        ASSERT_TRUE(AnsiCodePageLoses(place.folder));
        const std::string out = place.folder + "出力 Вывод\\";
        ASSERT_TRUE(MakeFolder(out));
        // One archive names its output in its header (in Latin-1, as gzip
        // does); the other stores no name, so its own name, less ".gz", is used.
        gztest::Member named;
        named.data = "the named member";
        named.name = "r\xE9sum\xE9.txt";
        gztest::Member unnamed;
        unnamed.data = "the unnamed member";
        const std::string namedArchive = place.folder + "アーカイブ.gz";
        const std::string unnamedArchive = place.folder + "Фото ✓.txt.gz";
        WriteWholeFile(namedArchive, named.Bytes());
        WriteWholeFile(unnamedArchive, unnamed.Bytes());

        // The folder without its trailing backslash, which would quote the
        // closing quote by the rules of the tool's run-time library.
        EXPECT_EQ(RunTool("gunzip.exe", {namedArchive, unnamedArchive, out.substr(0, out.size() - 1)}, temp.Path()),
                  0u);
        EXPECT_EQ(ReadWholeFile(out + "résumé.txt"), named.data);
        EXPECT_EQ(ReadWholeFile(out + "Фото ✓.txt"), unnamed.data);
    }
}

TEST(Tools, FitPictureReadsAndWritesUnderNamesInAnyScript)
{
    TempFolder temp;
    const std::string png = ReadWholeFile(HostPath(VELORIN_SOURCE_DIR) + "\\tests\\data\\images\\grid.png");
    ASSERT_FALSE(png.empty());
    for (const Place& place : Places(temp)) {
        SCOPED_TRACE(place.what);
        MakeFolders(place.folder);
        const std::string picture = place.folder + "写真 ✓.png";
        const std::string bmp = place.folder + "縮小 Уменьшено.bmp";
        WriteWholeFile(picture, png);
        ASSERT_EQ(RunTool("fit_picture.exe", {picture, "40", "30", bmp}, temp.Path()), 0u);
        const std::string written = ReadWholeFile(bmp);
        ASSERT_GT(written.size(), 54u);
        EXPECT_EQ(written.substr(0, 2), "BM");
        // A 24-bit BMP of the fitted size: the grid is wider than high, so 40 across.
        EXPECT_EQ(uint8_t(written[18]), 40);
    }
}

}  // namespace

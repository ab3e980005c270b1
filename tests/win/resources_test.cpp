// Carried files in the resources and the version text of program files.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "main/MainWindow_win.h"
#include "main/window/CarriedFiles_win.h"
#include "tests/support/Files.h"
#include "toolkit/Files_win.h"
#include "toolkit/Picture_win.h"

namespace velorin {
namespace {

// These tests check resources linked into the running test program and files built into
// VELORIN_BIN_DIR. The carried-file tests save a resource into a temporary folder and compare it
// byte for byte with the built file of the same content, so both must come from the same build.
// The version tests read built files directly, and the bitmap test loads its pictures straight
// from the resources.
std::string BuildFile(const std::string& name)
{
    return testsupport::HostPath(std::string(VELORIN_BIN_DIR) + "/" + name);
}

using testsupport::ReadWholeFile;

// Gives each test a folder in the temporary directory. The process id in its name keeps test
// programs running at the same time apart.
class CarriedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        char base[MAX_PATH];
        GetTempPathA(MAX_PATH, base);
        // GetTempPathA ends its result with a backslash, and folder_ ends with one too, so bare
        // file names can be appended.
        folder_ = std::string(base) + "velorin-res-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(folder_.c_str(), nullptr);
    }
    void TearDown() override
    {
        // RemoveDirectoryA removes only an empty folder, so a file name newly used by a test must
        // be added here. Deleting a name that was not written merely fails.
        for (const char* name : {"a.dll", "b.dll", "Upgrade.exe", "TUTIL32.DLL"}) DeleteFileA((folder_ + name).c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    std::string folder_;
};

TEST(CodePage, TextsAreWindows1252)
{
    EXPECT_EQ(GetACP(), 1252u);
}

TEST_F(CarriedFiles, ResourcesAreFrenchCanadianAndFoundByLowerCaseNames)
{
    // Two resources, libssl32 and ssleay32, are expected to hold the same built file,
    // ssleay32.dll.
    const struct {
        const char* name;
        const char* type;
        const char* builtFile;
    } carried[] = {{"libeay32", "RC_DATA1", "libeay32.dll"},
                   {"libssl32", "RC_DATA2", "ssleay32.dll"},
                   {"ssleay32", "RC_DATA3", "ssleay32.dll"},
                   {"TUTIL32", "RC_DATA0", "TUTIL32.DLL"},
                   {"upgrade", "RC_DATA4", "Upgrade.exe"}};
    for (const auto& c : carried) {
        EXPECT_NE(FindResourceExA(nullptr, c.type, c.name, MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN)), nullptr)
            << c.name;
        // The sublanguage sits above the low ten bits: 3 * 1024 + 12 = 3084.
        EXPECT_EQ(MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), 3084);
        // Every round reuses this name, so each save after the first also replaces an existing
        // file.
        const std::string target = folder_ + "a.dll";
        SaveResourceAsFile(c.name, c.type, target);
        EXPECT_EQ(ReadWholeFile(target), ReadWholeFile(BuildFile(c.builtFile))) << c.name;
    }
}

TEST_F(CarriedFiles, ExistingFileIsReplacedWhole)
{
    const std::string target = folder_ + "Upgrade.exe";
    // The old content is 4 MiB, so a shorter resource written without truncation would leave a
    // tail of x. The temporary stream closes the file at the end of this statement, before the
    // save.
    std::ofstream(target, std::ios::binary) << std::string(4 << 20, 'x');
    SaveResourceAsFile("upgrade", "RC_DATA4", target);
    EXPECT_EQ(ReadWholeFile(target), ReadWholeFile(BuildFile("Upgrade.exe")));
}

TEST_F(CarriedFiles, MissingResourceAndUncreatableFileRaiseTheirMessages)
{
    try {
        SaveResourceAsFile("nothere", "RC_DATA1", folder_ + "a.dll");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Resource nothere not found");
    }
    // A failed lookup must not leave an empty file behind.
    EXPECT_FALSE(ui::FileExists(folder_ + "a.dll"));

    // The path is relative so that the test can tell that the message names the full path.
    const std::string relative = "no-such-folder-xyz\\b.dll";
    char full[MAX_PATH];
    GetFullPathNameA(relative.c_str(), MAX_PATH, full, nullptr);
    try {
        SaveResourceAsFile("libeay32", "RC_DATA1", relative);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        const std::string head = std::string("Cannot create file \"") + full + "\". ";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(message.rfind(head, 0), 0u) << message;
        EXPECT_GT(message.size(), head.size()) << "the system's reason is missing";
        EXPECT_NE(message.back(), '.');
    }
}

TEST(FileVersion, FixedFileVersionOfBuiltFiles)
{
    EXPECT_EQ(GetFileVersionString(BuildFile("Velorin.exe")), "1.0.0.0");
    EXPECT_EQ(GetFileVersionString(BuildFile("Upgrade.exe")), "1.1.0.1");
    EXPECT_EQ(GetFileVersionString(BuildFile("TUTIL32.DLL")), "5.0.0.38");
    // A missing file and a file without version information both give an empty string, not an
    // exception.
    EXPECT_EQ(GetFileVersionString(BuildFile("no-such-file.exe")), "");
    EXPECT_EQ(GetFileVersionString(BuildFile("generated\\versions.h")), "");
}

TEST(FileVersion, UpgradeSaysOnePointZeroInItsTextEntry)
{
    const std::string path = BuildFile("Upgrade.exe");
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string buffer(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, buffer.data()));
    char* text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(buffer.data(), "\\StringFileInfo\\040904E4\\FileVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_STREQ(text, "1.0");
}

// The donation pictures are carried made for their 97 x 41 boxes (one side
// filling the box), so the window shows them as they are; a name that is no
// bitmap raises the resource message, an icon of that name included.
TEST(BitmapResources, DonationPicturesFitTheirBoxesAndOtherNamesRaise)
{
    // A width of 0 marks a name that must be refused.
    const struct {
        const char* name;
        int width;
        int height;
    } cases[] = {{"DONATE_FR", 97, 37}, {"DONATE_EN", 97, 31}, {"MAINICON", 0, 0}, {"NO_SUCH_PICTURE", 0, 0}};
    for (const auto& c : cases) {
        if (c.width == 0) {
            try {
                ui::LoadBitmapResource(c.name);
                ADD_FAILURE() << c.name << " gave a picture";
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), std::string("Resource ") + c.name + " not found");
            }
            continue;
        }
        const ui::Picture picture = ui::LoadBitmapResource(c.name);
        EXPECT_EQ(picture.width, c.width) << c.name;
        EXPECT_EQ(picture.height, c.height) << c.name;
        // Opaque and not blank: the pixels were read, not left empty.
        bool opaque = true, varied = false;
        // With no pixels at all, varied stays false, so an empty picture fails too.
        for (uint32_t pixel : picture.pixels) {
            opaque = opaque && (pixel >> 24) == 0xFF;
            varied = varied || pixel != picture.pixels.front();
        }
        EXPECT_TRUE(opaque) << c.name;
        EXPECT_TRUE(varied) << c.name;
    }
}

}  // namespace
}  // namespace velorin

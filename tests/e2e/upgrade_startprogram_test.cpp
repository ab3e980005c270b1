// The programs' process starter on its own, with real processes: a program
// it starts runs with the command line exactly as given, and one that cannot
// start is reported with the system's reason.
#include <gtest/gtest.h>

#include "driver/Driver_win.h"
#include "toolkit/StartProgram_win.h"

namespace {

using namespace e2e;

TEST(UpgradeStartProgram, StartsWithTheCommandLineAsGivenOrSaysWhyItCouldNot)
{
    TempFolder temp;
    const std::string folder = temp / "a b\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    temp.CopyProgram("velorin_standin.exe", "a b\\standin.exe");

    const std::string logPath = folder + "standin.log";
    struct EndStarted {
        std::string log;
        ~EndStarted()
        {
            if (FileExists(log)) KillProcess(DWORD(std::stoul(ReadWholeFile(log))));
        }
    } endStarted{logPath};
    EXPECT_EQ(ui::StartProgram("\"" + folder + "standin.exe\" -x \"y z\""), 0u);
    ASSERT_TRUE(WaitUntil([&] { return FileExists(logPath) && ReadWholeFile(logPath).find('\n') != std::string::npos; },
                          kPatience));
    const std::string log = ReadWholeFile(logPath);
    const DWORD started = DWORD(std::stoul(log));
    EXPECT_NE(WaitForWindow(started, "VelorinStandIn"), nullptr);
    EXPECT_NE(log.find("\t\"" + folder + "standin.exe\" -x \"y z\"\r\n"), std::string::npos) << log;

    EXPECT_EQ(ui::StartProgram("\"" + folder + "missing.exe\""), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_NE(ui::StartProgram(""), 0u);
}

}  // namespace

// The updater's process starter on its own, with real processes: what it
// returns for a program that ends, one that keeps running, and one that
// cannot start. The updater itself never looks at the result.
#include <gtest/gtest.h>

#include "driver/Driver_win.h"
#include "toolkit/StartProgram_win.h"

namespace {

using namespace e2e;

TEST(UpgradeStartProgram, ReturnsTheExitCodeStillActiveOrZero)
{
    TempFolder temp;
    const std::string folder = temp / "a b\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    temp.CopyProgram("file_holder.exe", "a b\\holder.exe");
    temp.CopyProgram("velorin_standin.exe", "a b\\standin.exe");

    // Waiting for the end gives the exit code: the holder ends with 2 when given nothing to hold.
    EXPECT_EQ(ui::StartProgram("\"" + folder + "holder.exe\"", ui::StartWait::UntilEnd, false), 2u);
    // Holding a missing file for no time, it ends with 1.
    EXPECT_EQ(ui::StartProgram("\"" + folder + "holder.exe\" \"" + folder + "none\" 0", ui::StartWait::UntilEnd, false),
              1u);

    // Without waiting for the end: back once the program waits for input (at
    // once for a console program), still running.
    const std::string logPath = folder + "standin.log";
    struct EndStarted {
        std::string log;
        ~EndStarted()
        {
            if (FileExists(log)) KillProcess(DWORD(std::stoul(ReadWholeFile(log))));
        }
    } endStarted{logPath};
    EXPECT_EQ(ui::StartProgram("\"" + folder + "standin.exe\" -x \"y z\"", ui::StartWait::UntilInputIdle, false),
              DWORD(STILL_ACTIVE));
    ASSERT_TRUE(WaitUntil([&] { return FileExists(logPath) && ReadWholeFile(logPath).find('\n') != std::string::npos; },
                          10000));
    const std::string log = ReadWholeFile(logPath);
    const DWORD started = DWORD(std::stoul(log));
    EXPECT_NE(WaitForWindow(started, "VelorinStandIn", 10000), nullptr);
    EXPECT_NE(log.find("\t\"" + folder + "standin.exe\" -x \"y z\"\r\n"), std::string::npos) << log;

    EXPECT_EQ(ui::StartProgram("\"" + folder + "missing.exe\"", ui::StartWait::UntilInputIdle, false), 0u);
    EXPECT_EQ(ui::StartProgram("", ui::StartWait::UntilEnd, false), 0u);
}

}  // namespace

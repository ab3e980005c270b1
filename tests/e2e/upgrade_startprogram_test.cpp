// The updater's process starter on its own, with real processes: what it
// returns for a program that ends, one that keeps running, and one that
// cannot start.
#include <gtest/gtest.h>

#include "driver/Driver_win.h"
#include "toolkit/StartProgram_win.h"

namespace {

using namespace e2e;

TEST(UpgradeStartProgram, ReturnsTheExitCodeStillActiveOrWhyItCouldNotStart)
{
    TempFolder temp;
    const std::string folder = temp / "a b\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    temp.CopyProgram("file_holder.exe", "a b\\holder.exe");
    temp.CopyProgram("velorin_standin.exe", "a b\\standin.exe");

    // Waiting for the end gives the exit code: the holder ends with 2 when given nothing to hold.
    ui::StartOutcome ended = ui::StartProgram("\"" + folder + "holder.exe\"", ui::StartWait::UntilEnd, false);
    EXPECT_TRUE(ended.Started());
    EXPECT_EQ(ended.exitCode, 2u);
    // Holding a missing file for no time, it ends with 1.
    ended = ui::StartProgram("\"" + folder + "holder.exe\" \"" + folder + "none\" 0", ui::StartWait::UntilEnd, false);
    EXPECT_EQ(ended.exitCode, 1u);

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
    EXPECT_EQ(
        ui::StartProgram("\"" + folder + "standin.exe\" -x \"y z\"", ui::StartWait::UntilInputIdle, false).exitCode,
        DWORD(STILL_ACTIVE));
    ASSERT_TRUE(WaitUntil([&] { return FileExists(logPath) && ReadWholeFile(logPath).find('\n') != std::string::npos; },
                          10000));
    const std::string log = ReadWholeFile(logPath);
    const DWORD started = DWORD(std::stoul(log));
    EXPECT_NE(WaitForWindow(started, "VelorinStandIn", 10000), nullptr);
    EXPECT_NE(log.find("\t\"" + folder + "standin.exe\" -x \"y z\"\r\n"), std::string::npos) << log;

    const ui::StartOutcome missing =
        ui::StartProgram("\"" + folder + "missing.exe\"", ui::StartWait::UntilInputIdle, false);
    EXPECT_FALSE(missing.Started());
    EXPECT_EQ(missing.error, DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(ui::StartProgram("", ui::StartWait::UntilEnd, false).Started());
}

}  // namespace

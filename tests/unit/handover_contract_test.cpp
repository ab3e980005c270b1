// The hand-over contract that Velorin and Upgrade share: the names of the
// files they hand each other and the command lines both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handover/HandOverContract.h"
#include "new_program_files_table.h"

namespace {

TEST(HandOverContract, TheNewProgramFileIsTheProgramsNameWithItsExtensionReplaced)
{
    const auto rows = testtables::NewProgramFiles();
    ASSERT_GE(rows.size(), 10u);
    for (const auto& [program, expected] : rows) {
        EXPECT_EQ(handover::NewProgramFileOf(program), expected) << program;
        // The marker and the base follow the same rule; the set-aside copy keeps the whole name.
        const std::string base = expected.substr(0, expected.size() - 4);
        EXPECT_EQ(handover::ProgramBaseOf(program), base) << program;
        EXPECT_EQ(handover::WaitMarkerOf(program), base + ".wait") << program;
        EXPECT_EQ(handover::SetAsideFileOf(program), program + ".old") << program;
    }
}

TEST(HandOverContract, CommandLinesBothWaysQuoteThePathsAndPassTheArgumentsOn)
{
    const struct {
        const char* what;
        std::string folder;
        handover::WindowValue window;
        std::string program;
        std::vector<std::string> arguments;
        std::string updater, restart;
    } cases[] = {
        {"no arguments",
         "C:\\Velorin\\",
         4242,
         "C:\\Velorin\\Velorin.exe",
         {},
         "\"C:\\Velorin\\Upgrade.exe\" 4242 \"C:\\Velorin\\Velorin.exe\"",
         "\"C:\\Velorin\\Velorin.exe\""},
        {"blanks and other scripts in the folder",
         "C:\\Program Files\\写真 Фото ✓\\",
         0,
         "C:\\Program Files\\写真 Фото ✓\\Velorin (1).exe",
         {},
         "\"C:\\Program Files\\写真 Фото ✓\\Upgrade.exe\" 0 \"C:\\Program Files\\写真 Фото ✓\\Velorin (1).exe\"",
         "\"C:\\Program Files\\写真 Фото ✓\\Velorin (1).exe\""},
        {"arguments as received, quotes not put back",
         "C:\\V\\",
         65538,
         "C:\\V\\Velorin.exe",
         {"-a", "b c", "", "d\"e"},
         "\"C:\\V\\Upgrade.exe\" 65538 \"C:\\V\\Velorin.exe\" -a b c  d\"e",
         "\"C:\\V\\Velorin.exe\" -a b c  d\"e"},
        // A 64-bit handle's upper half holds nothing: the low 32 bits travel, with their sign.
        {"a handle with its top bit set",
         "C:\\V\\",
         -2,
         "C:\\V\\Velorin.exe",
         {},
         "\"C:\\V\\Upgrade.exe\" -2 \"C:\\V\\Velorin.exe\"",
         "\"C:\\V\\Velorin.exe\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(handover::UpdaterFileOf(c.program), c.folder + "Upgrade.exe");
        EXPECT_EQ(handover::UpdaterCommandLine(c.window, c.program, c.arguments), c.updater);
        // The updater reads back the value Velorin wrote.
        EXPECT_EQ(handover::ParseWindowArgument(std::to_string(c.window)), c.window);
        std::string extra;
        for (const std::string& argument : c.arguments) extra += " " + argument;
        EXPECT_EQ(handover::RestartCommandLine(c.program, extra), c.restart);
    }
}

}  // namespace

namespace {

// The window's handle travels as its low 32 bits and comes back sign-extended:
// a 64-bit handle's upper half holds only that sign.
TEST(HandOverContract, TheWindowsHandleTravelsAsItsLow32BitsAndComesBackWhole)
{
    const struct {
        std::intptr_t handle;
        handover::WindowValue value;
    } cases[] = {
        {0x172212, 0x172212},
        {0x7FFFFFFF, 0x7FFFFFFF},
        {-2, -2},
        {std::intptr_t(INT32_MIN), INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(handover::WindowValueOf(std::uintptr_t(c.handle)), c.value) << c.handle;
        EXPECT_EQ(handover::HandleOf(c.value), c.handle) << c.value;
    }
}

}  // namespace

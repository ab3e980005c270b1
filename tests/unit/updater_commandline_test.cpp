// Upgrade's command line: how it is split, how the window handle is read,
// which ".new" file a program path means, and the start-up errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "handover/HandOverContract.h"
#include "new_program_files_table.h"
#include "toolkit/Arguments.h"
#include "updater/Messages.h"
#include "updater/Startup.h"

namespace {

using Args = std::vector<std::string>;

TEST(UpdaterCommandLine, SplitsLikeTheRunTimeLibrary)
{
    const struct {
        std::string line;
        Args expected;
    } cases[] = {
        {"Upgrade.exe 123 C:\\dir\\Velorin.exe", {"Upgrade.exe", "123", "C:\\dir\\Velorin.exe"}},
        // Quotes keep blanks inside one argument and are removed.
        {"\"C:\\Program Files\\Upgrade.exe\" 5 \"C:\\a b\\Velorin.exe\" -a b",
         {"C:\\Program Files\\Upgrade.exe", "5", "C:\\a b\\Velorin.exe", "-a", "b"}},
        // A backslash is an ordinary character, also before a quote.
        {"x \"C:\\dir\\\" y", {"x", "C:\\dir\\", "y"}},
        {"x a\\\"b c\"", {"x", "a\\b c"}},
        // A quoted stretch belongs to the argument it stands in.
        {"x a\"b c\"d e", {"x", "ab cd", "e"}},
        // Empty quote pairs between arguments give no argument.
        {"x \"\" y \"\"\"\" z", {"x", "y", "z"}},
        {"x a\"\"", {"x", "a"}},
        // Tabs and runs of blanks separate; nothing at either end counts.
        {"  x\t 1 \t\t2   ", {"x", "1", "2"}},
        // An unclosed quote runs to the end.
        {"x \"a b", {"x", "a b"}},
        {"", {}},
        {"   ", {}},
        // Western letters above 0x7F are not separators.
        {"x C:\\D\xE9j\xE0\\V.exe", {"x", "C:\\D\xE9j\xE0\\V.exe"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::SplitArguments(c.line), c.expected) << c.line;
}

TEST(UpdaterCommandLine, ReadsSigned32BitIntegersDecimalOrDollarHex)
{
    const struct {
        const char* text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"0", 0},
        {"123456", 123456},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"  42", 42},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$1F", 31},
        {"$ff", 255},
        {"-$10", -16},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"42 ", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"$1G", std::nullopt},
        {"abc", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(handover::ParseWindowArgument(c.text), c.expected) << '"' << c.text << '"';
}

class StartupTest : public ::testing::Test {
protected:
    upgrade::StartupArgs Read(const Args& args)
    {
        asked.clear();
        return upgrade::ReadStartupArgs(args, [this](const std::string& path) {
            asked.push_back(path);
            // File names compare without regard to letter case, as on Windows.
            return path.size() == existingNew.size() &&
                   std::equal(path.begin(), path.end(), existingNew.begin(),
                              [](char a, char b) { return std::tolower(a) == std::tolower(b); });
        });
    }
    std::string existingNew = "C:\\dir\\Velorin.new";
    std::vector<std::string> asked;
};

TEST_F(StartupTest, ErrorsEndTheStartWithTheirExactText)
{
    const std::string notByVelorin =
        "ERROR! This update program can be executed only by \" Velorin \"!" + std::string(14, ' ');
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{}, notByVelorin},
        {{"123"}, notByVelorin},
        {{"abc", "C:\\dir\\Velorin.exe"}, "'abc' is not a valid integer value"},
        {{"12 ", "C:\\dir\\Velorin.exe"}, "'12 ' is not a valid integer value"},
        {{"", "C:\\dir\\Velorin.exe"}, "'' is not a valid integer value"},
        {{"12", "C:\\other\\Velorin.exe"}, "Program C:\\other\\Velorin.new does not exist"},
        {{"12", "C:\\dir\\Velorin (1).exe"}, "Program C:\\dir\\Velorin (1).new does not exist"},
    };
    for (const auto& c : cases) {
        const auto result = Read(c.args);
        EXPECT_EQ(result.error, c.error) << ::testing::PrintToString(c.args);
    }
    // The handle is checked before anything is looked for on disk.
    Read({"x1", "C:\\dir\\Velorin.exe"});
    EXPECT_TRUE(asked.empty());
}

TEST_F(StartupTest, ReadsHandleProgramAndExtraArguments)
{
    const struct {
        Args args;
        std::int32_t window;
        std::string file, base, extra;
    } cases[] = {
        {{"655362", "C:\\dir\\Velorin.exe"}, 655362, "C:\\dir\\Velorin.exe", "C:\\dir\\Velorin", ""},
        {{"0", "c:\\dir\\velorin.EXE"}, 0, "c:\\dir\\velorin.EXE", "c:\\dir\\velorin", ""},
        {{"$10", "C:\\dir\\Velorin.exe", "-a", "b"}, 16, "C:\\dir\\Velorin.exe", "C:\\dir\\Velorin", " -a b"},
        // An argument that had blanks inside is passed on without its quotes.
        {{"-1", "C:\\dir\\Velorin.prg", "x y", ""}, -1, "C:\\dir\\Velorin.prg", "C:\\dir\\Velorin", " x y "},
    };
    for (const auto& c : cases) {
        const auto result = Read(c.args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.WatchedWindow, c.window);
        EXPECT_EQ(result.ProgramFile, c.file);
        EXPECT_EQ(result.ProgramBase, c.base);
        EXPECT_EQ(result.ExtraArgs, c.extra);
        EXPECT_EQ(asked, Args{c.base + ".new"}) << "only the .new file is looked for";
    }
}

// The updater looks for the new program file that Velorin writes, by the
// table both programs follow.
TEST_F(StartupTest, LooksForTheNewProgramFileOfTheSharedTable)
{
    for (const auto& [program, newFile] : testtables::NewProgramFiles()) {
        existingNew = newFile;
        const auto result = Read({"12", program});
        EXPECT_EQ(result.error, "") << program;
        EXPECT_EQ(asked, Args{newFile}) << program;
    }
}

TEST(UpdaterCommandLine, UnquotedPathWithBlanksShiftsTheLaterArguments)
{
    // What the caller must avoid: the pieces of the path become arguments.
    const auto args = ui::SplitArguments("Upgrade.exe 7 C:\\a b\\Velorin.exe -x");
    const auto result =
        upgrade::ReadStartupArgs({args.begin() + 1, args.end()}, [](const std::string&) { return true; });
    EXPECT_EQ(result.ProgramFile, "C:\\a");
    EXPECT_EQ(result.ExtraArgs, " b\\Velorin.exe -x");
}

}  // namespace

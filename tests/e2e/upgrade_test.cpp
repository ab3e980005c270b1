// Upgrade under Wine with real processes: its start-up errors, its window,
// and the whole replacement of a stand-in for Velorin, with the program
// file held by another process, the new file held, a wait marker and a
// read-only program. All along, a watcher checks that the program folder
// never lacks a complete program file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "driver/Driver_win.h"
#include "updater/UpgradeControlIds.h"

namespace {

using namespace e2e;
namespace ids = upgrade::ids;

const char kStandInClass[] = "VelorinStandIn";

std::string HandleArgument(HWND window)
{
    return std::to_string(std::int32_t(INT_PTR(window)));
}

// The bytes of a file, read while letting others rename and delete it;
// nothing when it cannot be opened. `sharingViolation` tells why.
std::optional<std::string> ReadShared(const std::string& path, bool* sharingViolation = nullptr)
{
    HANDLE file = CreateFileW(testsupport::Wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (sharingViolation) *sharingViolation = file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// Starts a process that keeps `path` open without sharing; `held` tells
// whether it does so within ten seconds.
Process HoldWithoutSharing(const std::string& path, const std::string& folder, bool* held)
{
    Process holder = Process::Start(Quote(BuildFolder() + "file_holder.exe") + " " + Quote(path), folder);
    *held = WaitUntil(
        [&] {
            bool violation = false;
            return !ReadShared(path, &violation) && violation;
        },
        10000);
    return holder;
}

const char kPlainFolder[] = "Velorin program folder";
// A name that no ANSI code page spells whole: CJK, Cyrillic and a symbol.
const char kOtherScriptsFolder[] = "写真 Фото ✓";

// A program folder with blanks in its path, holding the stand-in as
// Velorin.exe, a new version of it as Velorin.new, and Upgrade.exe.
struct ProgramFolder {
    explicit ProgramFolder(const std::string& name = kPlainFolder) : temp(name)
    {
        temp.CopyProgram("velorin_standin.exe", "Velorin.exe");
        temp.CopyProgram("Upgrade.exe");
        oldBytes = ReadWholeFile(program);
        // Bytes after the image change nothing in how it runs.
        newBytes = oldBytes + std::string("\0new build", 10);
        WriteWholeFile(newFile, newBytes);
    }

    TempFolder temp;
    std::string folder = temp.Path();
    std::string program = folder + "Velorin.exe";
    std::string newFile = folder + "Velorin.new";
    std::string setAside = program + ".old";
    std::string base = folder + "Velorin";
    std::string oldBytes, newBytes;
};

// One start of the stand-in, as it noted it.
struct StandInStart {
    DWORD processId = 0;
    std::string module, commandLine;
};

std::vector<StandInStart> StandInStarts(const ProgramFolder& f)
{
    std::vector<StandInStart> starts;
    const auto log = ReadShared(f.folder + "standin.log");
    if (!log) return starts;
    std::istringstream lines(*log);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos) continue;
        starts.push_back(
            {DWORD(std::stoul(line.substr(0, tab1))), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
    }
    return starts;
}

// Ends, by process id, every stand-in that the test or the updater started.
class StandInsEnded {
public:
    explicit StandInsEnded(const ProgramFolder& f) : folder_(f) {}
    ~StandInsEnded()
    {
        const auto running = ProcessesNamed("Velorin.exe");
        for (const auto& start : StandInStarts(folder_))
            if (std::find(running.begin(), running.end(), start.processId) != running.end())
                KillProcess(start.processId);
    }

private:
    const ProgramFolder& folder_;
};

// Samples the folder every few milliseconds on a thread of its own: the
// program file, or at the instant between the two moves its set-aside copy,
// must hold a complete old or new program.
class ProgramWatch {
public:
    explicit ProgramWatch(const ProgramFolder& f) : f_(f), thread_([this] { Run(); }) {}
    ~ProgramWatch() { Stop(); }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    // A file that another process holds without sharing cannot be read, nor moved.
    void SetHeld(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = path;
    }
    int Samples() const { return samples_; }
    std::vector<std::string> Faults()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return faults_;
    }

private:
    bool Complete(const std::string& path)
    {
        bool sharingViolation = false;
        const auto bytes = ReadShared(path, &sharingViolation);
        if (!bytes) {
            std::lock_guard<std::mutex> lock(mutex_);
            return sharingViolation && path == held_;
        }
        return *bytes == f_.oldBytes || *bytes == f_.newBytes;
    }
    bool Holds() { return Complete(f_.program) || Complete(f_.setAside); }
    void Run()
    {
        while (!stop_) {
            // Looked at again before it counts: the two files may change between the two reads.
            if (!Holds() && !Holds() && !Holds()) {
                std::lock_guard<std::mutex> lock(mutex_);
                faults_.push_back("no complete program at tick " + std::to_string(GetTickCount64()));
            }
            ++samples_;
            Sleep(10);
        }
    }

    const ProgramFolder& f_;
    std::atomic<bool> stop_{false};
    std::atomic<int> samples_{0};
    std::mutex mutex_;
    std::string held_;
    std::vector<std::string> faults_;
    std::thread thread_;
};

// StatusLabel's texts in the order they showed, each once.
class LabelLog {
public:
    explicit LabelLog(HWND window) : label_(Control(window, ids::StatusLabel)) {}
    bool WaitFor(const std::function<bool(const std::string&)>& condition, DWORD milliseconds)
    {
        return WaitUntil(
            [&] {
                const std::string text = Text(label_);
                if (!text.empty() && (texts.empty() || texts.back() != text)) texts.push_back(text);
                return condition(text);
            },
            milliseconds);
    }
    bool WaitFor(const std::string& text, DWORD milliseconds)
    {
        return WaitFor([&](const std::string& t) { return t == text; }, milliseconds);
    }
    bool Saw(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
    std::vector<std::string> texts;

private:
    HWND label_;
};

Process StartUpgrade(const ProgramFolder& f, const std::string& arguments)
{
    return Process::Start(Quote(f.folder + "Upgrade.exe") + " " + arguments, f.folder);
}

// The stand-in as the running Velorin, and the updater started for it.
struct Handover {
    Process velorin;
    HWND velorinWindow = nullptr;
    Process upgrade;
    HWND upgradeWindow = nullptr;
};

Handover StartStandInAndUpgrade(const ProgramFolder& f, const std::string& extraArguments = "")
{
    Handover h;
    h.velorin = Process::Start(Quote(f.program), f.folder);
    h.velorinWindow = WaitForWindow(h.velorin.Id(), kStandInClass);
    if (!h.velorinWindow) return h;
    h.upgrade = StartUpgrade(f, HandleArgument(h.velorinWindow) + " " + Quote(f.program) + extraArguments);
    h.upgradeWindow = WaitForWindow(h.upgrade.Id(), ids::kWindowClass);
    return h;
}

std::string Countdown(const ProgramFolder& f, int seconds)
{
    return f.base + " terminated. Waiting " + std::to_string(seconds) + " seconds";
}

// What every replacement test begins and ends with: a program folder whose
// stand-ins are ended at the end, watched all along; the stand-in running with
// the updater waiting beside it; and at the end, the updater gone by itself
// with exit code 0 and the folder never without a complete program.
class UpgradeHandover : public ::testing::Test {
protected:
    explicit UpgradeHandover(const std::string& folderName = kPlainFolder) : f(folderName) {}

    void StartHandover(const std::string& extraArguments = "")
    {
        h = StartStandInAndUpgrade(f, extraArguments);
        ASSERT_NE(h.upgradeWindow, nullptr);
        label.emplace(h.upgradeWindow);
        ASSERT_TRUE(label->WaitFor("Waiting for " + f.base + " to end", 5000));
    }
    void ExpectUpgradeEndedAndFolderAlwaysWhole(DWORD milliseconds)
    {
        DWORD code = 99;
        EXPECT_TRUE(h.upgrade.WaitExit(milliseconds, &code));
        EXPECT_EQ(code, 0u);
        watch.Stop();
        EXPECT_EQ(watch.Faults(), std::vector<std::string>{});
    }

    ProgramFolder f;
    StandInsEnded ended{f};
    ProgramWatch watch{f};
    Handover h;
    std::optional<LabelLog> label;
};

// ---- Start-up ----------------------------------------------------------------------------

TEST(Upgrade, StartErrorsShowTheirMessageAndEndWithoutAWindow)
{
    ProgramFolder f;
    WriteWholeFile(f.folder + "tool.bin", "x");
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"", "ERROR! This update program can be executed only by \" Velorin \"!" + std::string(14, ' ')},
        {"123", "ERROR! This update program can be executed only by \" Velorin \"!" + std::string(14, ' ')},
        {"12ab " + Quote(f.program), "'12ab' is not a valid integer value"},
        {"\"1 2\" " + Quote(f.program), "'1 2' is not a valid integer value"},
        // Only Velorin.new exists: a program's new file is its name with ".new" for its extension.
        {"77 " + Quote(f.folder + "tool.bin"), "Program " + f.folder + "tool.new does not exist"},
        {"77 " + Quote(f.folder + "Other.exe"), "Program " + f.folder + "Other.new does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        Process upgrade = StartUpgrade(f, c.arguments);
        const auto box = WaitForMessageBox(upgrade.Id());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->title, "Velorin Upgrade");
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
        EXPECT_EQ(box->icon, "");
        EXPECT_EQ(FindWindowOf(upgrade.Id(), ids::kWindowClass, true), nullptr);
        Answer(*box, IDOK);
        DWORD code = 99;
        EXPECT_TRUE(upgrade.WaitExit(10000, &code));
        EXPECT_EQ(code, 0u);
    }
    EXPECT_EQ(ReadWholeFile(f.program), f.oldBytes);
    EXPECT_EQ(ReadWholeFile(f.newFile), f.newBytes);
}

TEST(Upgrade, WindowWaitsBesideTheProgramWithoutTakingTheForegroundAndAbortLeavesTheFiles)
{
    ProgramFolder f;
    // Which ".new" file a program path means, in any letter case.
    WriteWholeFile(f.folder + "tool.new", "t");
    WriteWholeFile(f.folder + "tool.bin", "b");
    StandInsEnded ended(f);
    Process velorin = Process::Start(Quote(f.program), f.folder);
    HWND velorinWindow = WaitForWindow(velorin.Id(), kStandInClass);
    ASSERT_NE(velorinWindow, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == velorinWindow; }, kPatience));

    const struct {
        std::string programArgument, base;
    } cases[] = {
        {f.program, f.base},
        {f.folder + "VELORIN.EXE", f.folder + "VELORIN"},
        {f.folder + "tool.PRG", f.folder + "tool"},
        {f.folder + "tool.bin", f.folder + "tool"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programArgument);
        Process upgrade = StartUpgrade(f, HandleArgument(velorinWindow) + " " + Quote(c.programArgument));
        HWND window = WaitForWindow(upgrade.Id(), ids::kWindowClass);
        ASSERT_NE(window, nullptr);
        LabelLog label(window);
        EXPECT_TRUE(label.WaitFor("Waiting for " + c.base + " to end", 5000)) << ::testing::PrintToString(label.texts);
        EXPECT_EQ(Text(window), "Velorin  - uprd");
        EXPECT_EQ(Text(Control(window, ids::AbortButton)), "Abort");
        // The control table names every control of the window, and only those.
        std::multiset<int> tableIds;
        for (const ids::ControlEntry& control : ids::kControls)
            if (control.id != ids::kNoWindow) tableIds.insert(control.id);
        EXPECT_EQ(ControlIdsIn(window), tableIds);
        EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME);
        // The updater leaves the foreground to the program; on a busy machine
        // the system may take a moment to settle it.
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == velorinWindow; }, kPatience))
            << "the foreground is " << GetForegroundWindow();
        // Designed at 120 DPI, shown at the screen's.
        RECT client;
        GetClientRect(window, &client);
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        EXPECT_EQ(client.right, MulDiv(306, dpi, 120));
        EXPECT_EQ(client.bottom, MulDiv(114, dpi, 120));

        // Still watching a second later, then Abort ends it with nothing changed.
        Sleep(1000);
        EXPECT_EQ(Text(Control(window, ids::StatusLabel)), "Waiting for " + c.base + " to end");
        Click(Control(window, ids::AbortButton));
        DWORD code = 99;
        EXPECT_TRUE(upgrade.WaitExit(10000, &code));
        EXPECT_EQ(code, 0u);
    }
    EXPECT_EQ(ReadWholeFile(f.program), f.oldBytes);
    EXPECT_EQ(ReadWholeFile(f.newFile), f.newBytes);
    EXPECT_EQ(ReadWholeFile(f.folder + "tool.bin"), "b");
    EXPECT_TRUE(FileExists(f.folder + "tool.new"));
    EXPECT_EQ(StandInStarts(f).size(), 1u);
}

// ---- Wait, replace, restart ----------------------------------------------------------------

// The whole replacement, in a folder of plain letters and in one whose name
// the ANSI code page cannot spell: the updater takes the paths from its
// command line and starts the new program with them, all in UTF-16.
class UpgradeHandoverIn : public UpgradeHandover, public ::testing::WithParamInterface<const char*> {
protected:
    UpgradeHandoverIn() : UpgradeHandover(GetParam()) {}
};

TEST_P(UpgradeHandoverIn, ReplacesTheProgramWhenItsWindowClosesAndStartsTheNewOne)
{
    if (std::string(GetParam()) == kOtherScriptsFolder) {
        ASSERT_TRUE(AnsiCodePageLoses(f.folder));
    }
    ASSERT_NO_FATAL_FAILURE(StartHandover(" -a \"b c\""));

    Close(h.velorinWindow);
    ASSERT_TRUE(h.velorin.WaitExit(10000));
    const ULONGLONG closed = GetTickCount64();
    ASSERT_TRUE(label->WaitFor(" Loading", 15000)) << ::testing::PrintToString(label->texts);
    ASSERT_TRUE(WaitUntil([&] { return StandInStarts(f).size() == 2; }, 10000));
    const ULONGLONG restarted = GetTickCount64();
    EXPECT_TRUE(h.upgrade.Running()) << "the updater stays 5 seconds after the restart";

    // The countdown, one text a second, before anything changed on disk.
    const std::vector<std::string> countdown = {Countdown(f, 5), Countdown(f, 4), Countdown(f, 3),
                                                Countdown(f, 2), Countdown(f, 1), " Loading"};
    std::vector<std::string> seen;
    for (const auto& text : label->texts)
        if (std::find(countdown.begin(), countdown.end(), text) != countdown.end()) seen.push_back(text);
    EXPECT_EQ(seen, countdown) << ::testing::PrintToString(label->texts);

    // The new program, in place byte for byte, started with the extra arguments.
    const StandInStart start = StandInStarts(f)[1];
    EXPECT_EQ(start.module, f.program);
    EXPECT_EQ(start.commandLine, Quote(f.program) + " -a b c");
    EXPECT_EQ(ReadWholeFile(f.program), f.newBytes);
    EXPECT_FALSE(FileExists(f.newFile));
    EXPECT_FALSE(FileExists(f.setAside));

    DWORD code = 99;
    EXPECT_TRUE(h.upgrade.WaitExit(20000, &code));
    EXPECT_EQ(code, 0u);
    std::printf("[ figures  ] window closed -> new program started: %llu ms; started -> updater ended: %llu ms\n",
                restarted - closed, GetTickCount64() - restarted);
    watch.Stop();
    EXPECT_GT(watch.Samples(), 50);
    EXPECT_EQ(watch.Faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Folders, UpgradeHandoverIn, ::testing::Values(kPlainFolder, kOtherScriptsFolder),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == kPlainFolder ? "PlainLetters" : "OtherScripts";
                         });

TEST_F(UpgradeHandover, ProgramFileHeldOpenGivesUpAfterSixAttemptsAndStartsTheOldProgramAgain)
{
    watch.SetHeld(f.program);
    ASSERT_NO_FATAL_FAILURE(StartHandover());
    bool held = false;
    Process holder = HoldWithoutSharing(f.program, f.folder, &held);
    ASSERT_TRUE(held);

    Close(h.velorinWindow);
    const ULONGLONG closed = GetTickCount64();
    const auto box = WaitForMessageBox(h.upgrade.Id(), 30000);
    ASSERT_TRUE(box);
    std::printf("[ figures  ] window closed -> error shown: %llu ms\n", GetTickCount64() - closed);
    EXPECT_EQ(box->title, "Velorin Upgrade");
    // Wine reports the held file as a sharing violation.
    EXPECT_EQ(box->text, "Error 32 deleting file " + f.program);
    EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    EXPECT_EQ(StandInStarts(f).size(), 1u) << "nothing is started before the box is closed";

    // Once the file is free again and the box closed, the old program starts again.
    holder.Kill();
    watch.SetHeld("");
    Answer(*box, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return StandInStarts(f).size() == 2; }, 10000));
    EXPECT_EQ(StandInStarts(f)[1].commandLine, Quote(f.program));
    DWORD code = 99;
    EXPECT_TRUE(h.upgrade.WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);

    EXPECT_EQ(ReadWholeFile(f.program), f.oldBytes);
    EXPECT_EQ(ReadWholeFile(f.newFile), f.newBytes);
    EXPECT_FALSE(FileExists(f.setAside));
    watch.Stop();
    EXPECT_EQ(watch.Faults(), std::vector<std::string>{});
}

TEST_F(UpgradeHandover, ProgramFileHeldForAMomentAfterTheWindowWentIsReplacedByALaterAttempt)
{
    watch.SetHeld(f.program);
    ASSERT_NO_FATAL_FAILURE(StartHandover());

    // Still held when the attempts begin; let go after about three of them.
    bool held = false;
    Process holder = HoldWithoutSharing(f.program, f.folder, &held);
    ASSERT_TRUE(held);
    Close(h.velorinWindow);
    ASSERT_TRUE(label->WaitFor(" Loading", 20000)) << ::testing::PrintToString(label->texts);
    Sleep(2200);
    EXPECT_TRUE(FileExists(f.program));  // held, so not readable: the watch vouches for it
    EXPECT_EQ(ReadWholeFile(f.newFile), f.newBytes);
    EXPECT_EQ(StandInStarts(f).size(), 1u);
    holder.Kill();
    watch.SetHeld("");
    ASSERT_TRUE(WaitUntil([&] { return StandInStarts(f).size() == 2; }, 10000));
    EXPECT_EQ(FindWindowOf(h.upgrade.Id(), "#32770", false), nullptr);
    EXPECT_EQ(ReadWholeFile(f.program), f.newBytes);
    EXPECT_FALSE(FileExists(f.newFile));
    EXPECT_FALSE(FileExists(f.setAside));
    ExpectUpgradeEndedAndFolderAlwaysWhole(20000);
}

TEST_F(UpgradeHandover, NewFileHeldAtTheAttemptPutsTheOldProgramBackAndRetries)
{
    ASSERT_NO_FATAL_FAILURE(StartHandover());

    // Held until the first attempt has failed, free for the next one.
    bool held = false;
    Process holder = HoldWithoutSharing(f.newFile, f.folder, &held);
    ASSERT_TRUE(held);
    Close(h.velorinWindow);
    ASSERT_TRUE(label->WaitFor("Error renaming the file, Waiting more...", 20000))
        << ::testing::PrintToString(label->texts);
    EXPECT_EQ(ReadWholeFile(f.program), f.oldBytes);
    EXPECT_FALSE(FileExists(f.setAside));
    EXPECT_EQ(StandInStarts(f).size(), 1u);
    holder.Kill();

    ASSERT_TRUE(label->WaitFor([&](const std::string&) { return StandInStarts(f).size() == 2; }, 20000));
    // Waiting more: a countdown from 3, then the next attempt.
    const std::vector<std::string> retry = {"Error renaming the file, Waiting more...", Countdown(f, 3),
                                            Countdown(f, 2), Countdown(f, 1), " Loading"};
    auto next = label->texts.begin();
    for (const auto& text : retry) {
        next = std::find(next, label->texts.end(), text);
        EXPECT_NE(next, label->texts.end()) << text << " in " << ::testing::PrintToString(label->texts);
    }
    EXPECT_EQ(ReadWholeFile(f.program), f.newBytes);
    EXPECT_FALSE(FileExists(f.newFile));
    EXPECT_FALSE(FileExists(f.setAside));
    ExpectUpgradeEndedAndFolderAlwaysWhole(20000);
}

TEST_F(UpgradeHandover, WaitMarkerHoldsAReadOnlyProgramUntilItGoesThenTheNewOneIsReadOnlyToo)
{
    ASSERT_TRUE(SetFileAttributesW(testsupport::Wide(f.program).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string marker = f.base + ".wait";
    WriteWholeFile(marker, "");
    ASSERT_NO_FATAL_FAILURE(StartHandover());

    Close(h.velorinWindow);
    ASSERT_TRUE(label->WaitFor("Waiting for " + marker + " to disapear", 15000))
        << ::testing::PrintToString(label->texts);
    // Rechecked every second for as long as the marker is there.
    Sleep(2500);
    EXPECT_EQ(Text(Control(h.upgradeWindow, ids::StatusLabel)), "Waiting for " + marker + " to disapear");
    EXPECT_EQ(ReadWholeFile(f.program), f.oldBytes);
    EXPECT_EQ(StandInStarts(f).size(), 1u);

    ASSERT_TRUE(DeleteFileW(testsupport::Wide(marker).c_str()));
    ASSERT_TRUE(WaitUntil([&] { return StandInStarts(f).size() == 2; }, 10000));
    EXPECT_EQ(ReadWholeFile(f.program), f.newBytes);
    const DWORD attributes = GetFileAttributesW(testsupport::Wide(f.program).c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(FileExists(f.newFile));
    EXPECT_FALSE(FileExists(f.setAside));
    ExpectUpgradeEndedAndFolderAlwaysWhole(20000);
}

}  // namespace

// The updater's work tick by tick, on a fake clock, window and folder:
// watching, the countdown, the wait marker, the replacement with its
// retries and failures, the restart and the Abort button.
#include <gtest/gtest.h>

#include <algorithm>

#include "updater/Messages.h"
#include "updater/Upgrader.h"
#include "updater_fake_host.h"

namespace {

using upgrade::testing::FakeFile;
using upgrade::testing::FakeHost;

// Drives an Upgrader through updates one timer tick at a time, with FakeHost acting as its window,
// clock, folder and program starter. A run goes from watching the old program's window through a
// countdown and the wait marker check to moving the old file aside, moving the new one in,
// restarting and closing. Tests place files or faults in the host, usually call WindowGoes and
// then CountDownToFirstAttempt, and go on ticking. They then compare labels, times, events and the
// whole folder with what that phase must leave behind.
const std::string kExe = "C:\\dir\\Velorin.exe";
const std::string kNew = "C:\\dir\\Velorin.new";
const std::string kWait = "C:\\dir\\Velorin.wait";
// The suffix is added to the full program name, while the .new and .wait names replace its
// extension.
const std::string kAside = "C:\\dir\\Velorin.exe.old";
const std::string kBase = "C:\\dir\\Velorin";
// The program path is quoted and the extra arguments follow unchanged; the blank between them is
// the one ExtraArgs begins with.
const std::string kRestartLine = "\"C:\\dir\\Velorin.exe\" -a b";
const std::int32_t kWindow = 4242;

// The members are public because the phase table of the abort test reaches them through a plain
// UpgraderTest reference, which protected access would not allow from the derived test classes.
class UpgraderTest : public ::testing::Test {
public:
    void SetUp() override { Start(kWindow); }

    // Builds a fresh host and updater. Tests with several cases call it again for each, so no
    // file, fault or clock reading carries over; anything set on the host before the call is lost.
    void Start(std::int32_t window)
    {
        host = std::make_unique<FakeHost>();
        host->files[kExe] = FakeFile{"old program"};
        host->files[kNew] = FakeFile{"new program"};
        // The title's length is what tells that the window is alive, so any number above zero
        // would do.
        host->windowTitles[kWindow] = 18;
        host->programFile = kExe;
        host->setAsideFile = kAside;
        upgrade::StartupArgs args;
        args.WatchedWindow = window;
        args.ProgramFile = kExe;
        args.ProgramBase = kBase;
        args.ExtraArgs = " -a b";
        // The one fake is passed twice, as the system and as the window.
        core = std::make_unique<upgrade::Upgrader>(*host, *host, args);
        // FakeHost calls back into the updater from Tick and Close, so this must be set before the
        // first tick.
        host->core = core.get();
        // As the window's start-up leaves it: timer on at 100 ms, window shown and active.
        host->timerEnabled = true;
        host->interval = upgrade::kWatchInterval;
        core->OnActivate();
    }

    // Lets the watched window go and ticks until the countdown has begun; returns the time it was seen gone.
    std::uint32_t WindowGoes()
    {
        // Without an entry the fake reports a title length of 0, which the updater takes as the
        // program having ended.
        host->windowTitles.erase(kWindow);
        host->Tick();
        EXPECT_TRUE(core->CountingDown);
        return host->now;
    }
    // Ticks the countdown through to the first attempt.
    void CountDownToFirstAttempt()
    {
        // Needs WindowGoes first, which leaves the interval at one second. The first four ticks
        // show 4, 3, 2 and 1, and the fifth makes the attempt.
        for (int i = 0; i < upgrade::kCountdownSeconds; ++i) host->Tick();
    }
    // The .new file must be gone as well: it is moved into place, not copied.
    bool Replaced() const { return host->Has(kExe) && host->files[kExe].content == "new program" && !host->Has(kNew); }
    // Compared with the whole folder, so a leftover set-aside copy or marker fails the test too.
    std::map<std::string, FakeFile> Untouched() const
    {
        return {{kExe, FakeFile{"old program"}}, {kNew, FakeFile{"new program"}}};
    }

    // Declared before core and so destroyed after it, because the updater works on this host.
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<upgrade::Upgrader> core;
};

TEST_F(UpgraderTest, WatchesCountsDownReplacesRestartsAndCloses)
{
    EXPECT_EQ(host->label, "Waiting for C:\\dir\\Velorin to end");
    // Twenty ticks of 100 ms are two seconds in which a living window must change nothing.
    for (int i = 0; i < 20; ++i) host->Tick();
    EXPECT_EQ(host->interval, 100u);
    EXPECT_FALSE(core->CountingDown);
    EXPECT_EQ(host->files, Untouched());

    const std::uint32_t gone = WindowGoes();
    EXPECT_EQ(host->label, "C:\\dir\\Velorin terminated. Waiting 5 seconds");
    EXPECT_EQ(host->interval, 1000u);
    EXPECT_TRUE(host->timerEnabled);
    EXPECT_EQ(core->SecondsLeft, 5);

    // One label a second, the plural kept for 1, and no file touched yet.
    for (int seconds : {4, 3, 2, 1}) {
        host->Tick();
        EXPECT_EQ(host->label, kBase + " terminated. Waiting " + std::to_string(seconds) + " seconds");
        EXPECT_EQ(host->files, Untouched());
    }
    // From here the events are those of the attempt's tick alone, so the order checks below cannot
    // find an earlier label.
    host->events.clear();
    host->Tick();
    // The first attempt comes at the fifth one-second tick after the window was seen gone.
    EXPECT_EQ(host->now - gone, 5000);
    EXPECT_EQ(host->moveAsideTimes, std::vector<std::uint32_t>{host->now});

    // "LOADING" shows (messages run once) before the work, then " Loading".
    const auto& e = host->events;
    // An event that did not happen gets the end position, so the check that has it on the left
    // side fails.
    auto at = [&](const std::string& event) { return std::find(e.begin(), e.end(), event) - e.begin(); };
    EXPECT_LT(at("label LOADING...  Please wait"), at("messages"));
    EXPECT_LT(at("messages"), at("label  Loading"));
    EXPECT_LT(at("label  Loading"), at("move " + kExe + " > " + kAside));
    EXPECT_EQ(host->label, " Loading");

    // New program in place, set-aside copy gone, started with the extra arguments.
    EXPECT_TRUE(Replaced());
    EXPECT_FALSE(host->Has(kAside));
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
    // Recorded at the moment of the start, which proves that the new file was already in place by
    // then.
    EXPECT_EQ(host->programAtStart, std::vector<std::string>{"new program"});
    EXPECT_TRUE(core->Restarted);
    EXPECT_EQ(host->interval, 5000u);
    EXPECT_TRUE(host->timerEnabled);
    EXPECT_FALSE(host->closed);

    // The window closes at the next tick, five seconds later.
    const std::uint32_t restarted = host->now;
    host->Tick();
    EXPECT_EQ(host->now - restarted, 5000);
    EXPECT_TRUE(host->closed);
    EXPECT_FALSE(host->timerEnabled);
    EXPECT_EQ(host->started.size(), 1u);
    // The host looks at the folder after its changes: at no time were the program and its
    // set-aside copy both absent or empty.
    EXPECT_TRUE(host->withoutProgram.empty());
}

// The new program is in place, but the system will not start it: the user
// is told, with the reason's code, rather than left with no program running.
TEST_F(UpgraderTest, ARestartTheSystemRefusesIsSaidBeforeTheWindowCloses)
{
    host->startError = 5;
    WindowGoes();
    CountDownToFirstAttempt();
    EXPECT_TRUE(Replaced());
    // The refused start is still recorded, so this also shows that it was tried once and not
    // repeated.
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
    EXPECT_EQ(host->messages, std::vector<std::string>{"Error 5 starting " + kExe});
    host->Tick();
    EXPECT_TRUE(host->closed);
}

TEST_F(UpgraderTest, AWindowThatIsGoneOrHasNoTitleStartsTheCountdownAtTheFirstTick)
{
    // The fake gives a title length of 0 for all three, and the updater does not tell them apart.
    for (std::int32_t window : {0, 77 /* no such window */, 5 /* empty title */}) {
        Start(window);
        // Has to come after Start, which replaces the host and its window list.
        host->windowTitles[5] = 0;
        host->Tick();
        EXPECT_TRUE(core->CountingDown) << window;
        EXPECT_EQ(host->label, "C:\\dir\\Velorin terminated. Waiting 5 seconds") << window;
        EXPECT_EQ(host->now, 100) << window;
    }
}

TEST_F(UpgraderTest, ActivatingTheWindowShowsTheWaitingTextUntilTheNextTick)
{
    // The countdown shows 5, then 4; activation overwrites the label only, so the next tick goes
    // on with 3.
    WindowGoes();
    host->Tick();
    core->OnActivate();
    EXPECT_EQ(host->label, "Waiting for C:\\dir\\Velorin to end");
    host->Tick();
    EXPECT_EQ(host->label, "C:\\dir\\Velorin terminated. Waiting 3 seconds");
}

TEST_F(UpgraderTest, WaitMarkerHoldsTheReplacementUntilItGoes)
{
    // The marker is empty: its presence counts, not its content.
    host->files[kWait] = FakeFile{""};
    WindowGoes();
    CountDownToFirstAttempt();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(host->label, "Waiting for C:\\dir\\Velorin.wait to disapear");
        EXPECT_TRUE(host->timerEnabled);
        EXPECT_EQ(host->interval, 1000u);
        host->events.clear();
        host->Tick();
        // Each recheck shows the loading text for a moment first.
        EXPECT_EQ(host->EventsLike("label").front(), "label LOADING...  Please wait");
    }
    // The marker is checked before the first move, so the program file has not been touched in all
    // this time.
    EXPECT_TRUE(host->moveAsideTimes.empty());
    EXPECT_EQ(host->files.size(), 3u);

    host->files.erase(kWait);
    const std::uint32_t removed = host->now;
    // The first tick without the marker does the replacement at once; there is no second
    // countdown.
    host->Tick();
    EXPECT_EQ(host->now - removed, 1000);
    EXPECT_TRUE(Replaced());
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
}

TEST_F(UpgraderTest, AMarkerThatNeverGoesEndsTheWaitAfterTenMinutesWithTheOldProgramStartedAgain)
{
    host->files[kWait] = FakeFile{""};
    WindowGoes();
    CountDownToFirstAttempt();
    const std::uint32_t firstSeen = host->now;
    // At one tick a second ten minutes take about 600 ticks, more than TickUntil's default limit
    // of 100.
    ASSERT_TRUE(host->TickUntil([&] { return host->closed; }, 1000));
    EXPECT_GE(host->now - firstSeen, upgrade::kMarkerWaitBound);
    // The end is noticed at a tick, so it may come up to one interval late.
    EXPECT_LE(host->now - firstSeen, upgrade::kMarkerWaitBound + 1000);
    // The old program, untouched, runs again; the new file waits for its clean-up.
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
    EXPECT_EQ(host->programAtStart, std::vector<std::string>{"old program"});
    EXPECT_TRUE(host->moveAsideTimes.empty());
    EXPECT_EQ(host->files[kExe], FakeFile{"old program"});
    EXPECT_EQ(host->files[kNew], FakeFile{"new program"});
    EXPECT_TRUE(host->messages.empty());
    EXPECT_FALSE(host->timerEnabled);
}

TEST_F(UpgraderTest, SixFailedAttemptsOneSecondApartThenTheErrorAndTheOldProgramAgain)
{
    host->files[kExe].attributes = 0x21;  // read-only, archive
    // Each attempt to move the file aside now fails with this code, which must also appear in the
    // message.
    host->files[kExe].lockError = 32;
    WindowGoes();
    CountDownToFirstAttempt();
    ASSERT_TRUE(host->TickUntil([&] { return host->closed; }));

    // The first attempt and five retries, which is why DeleteTries ends at 5.
    ASSERT_EQ(host->moveAsideTimes.size(), 6u);
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(host->moveAsideTimes[i] - host->moveAsideTimes[i - 1], 1000);
    EXPECT_EQ(core->DeleteTries, 5);
    EXPECT_EQ(host->messages, std::vector<std::string>{"Error 32 deleting file C:\\dir\\Velorin.exe"});
    // A message box keeps handling messages while it is open, so a running timer could start
    // another attempt behind it.
    EXPECT_FALSE(host->timerOnDuringMessage);
    // The old program is started again once the box is closed, then the window closes.
    const auto& e = host->events;
    const auto message = std::find(e.begin(), e.end(), "message Error 32 deleting file C:\\dir\\Velorin.exe");
    const auto start = std::find(e.begin(), e.end(), "start " + kRestartLine);
    const auto close = std::find(e.begin(), e.end(), "close");
    EXPECT_LT(message, start);
    EXPECT_LT(start, close);
    EXPECT_EQ(host->programAtStart, std::vector<std::string>{"old program"});
    EXPECT_FALSE(host->timerEnabled);

    // Both program files as they were, the read-only bit of the old one included.
    FakeFile old{"old program", 0x21, 32};
    EXPECT_EQ(host->files, (std::map<std::string, FakeFile>{{kExe, old}, {kNew, FakeFile{"new program"}}}));
    // A late tick after the close must not start the program a second time.
    host->Tick();
    EXPECT_EQ(host->started.size(), 1u);
}

TEST_F(UpgraderTest, AMissingProgramFileFailsLikeAHeldOneAndTheNewFileStays)
{
    host->files.erase(kExe);
    WindowGoes();
    CountDownToFirstAttempt();
    ASSERT_TRUE(host->TickUntil([&] { return host->closed; }));
    // A missing file gets no shortcut: error 2 goes through the same six attempts as a lock.
    EXPECT_EQ(host->moveAsideTimes.size(), 6u);
    EXPECT_EQ(host->messages, std::vector<std::string>{"Error 2 deleting file C:\\dir\\Velorin.exe"});
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
    // The new file is not moved in, even though its place is free.
    EXPECT_EQ(host->files, (std::map<std::string, FakeFile>{{kNew, FakeFile{"new program"}}}));
}

TEST_F(UpgraderTest, ALockThatEndsWithinTheRetriesIsAbsorbed)
{
    host->files[kExe].lockError = 5;
    WindowGoes();
    CountDownToFirstAttempt();
    host->Tick();
    host->Tick();
    host->files[kExe].lockError = 0;  // the old process has ended, say
    host->Tick();
    // The attempt that ends the countdown, two failing retries and the one after the lock ends:
    // four, within the limit of six.
    EXPECT_EQ(host->moveAsideTimes.size(), 4u);
    EXPECT_TRUE(Replaced());
    EXPECT_TRUE(host->messages.empty());
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
    EXPECT_TRUE(host->withoutProgram.empty());
}

TEST_F(UpgraderTest, RenameFailurePutsTheOldProgramBackAndTriesAgain)
{
    host->files[kExe].attributes = 0x21;
    // The old program can be moved aside, but the new one cannot be moved in, so the first move
    // has to be undone.
    host->files[kNew].lockError = 32;  // held by someone for a while
    WindowGoes();
    CountDownToFirstAttempt();

    EXPECT_EQ(host->label, "Error renaming the file, Waiting more...");
    EXPECT_EQ(host->files, (std::map<std::string, FakeFile>{{kExe, FakeFile{"old program", 0x21}},
                                                            {kNew, FakeFile{"new program", 0x20, 32}}}));
    // The wait resumes at 4, not 5: three ticks show 3, 2 and 1, and the fourth attempts again,
    // 4000 ms after the failure.
    EXPECT_EQ(core->SecondsLeft, 4);
    EXPECT_TRUE(host->timerEnabled);
    EXPECT_TRUE(host->started.empty());

    // Waiting more: three countdown seconds, then the next attempt.
    for (int seconds : {3, 2, 1}) {
        host->Tick();
        EXPECT_EQ(host->label, kBase + " terminated. Waiting " + std::to_string(seconds) + " seconds");
    }
    host->files[kNew].lockError = 0;
    host->Tick();
    ASSERT_EQ(host->moveAsideTimes.size(), 2u);
    EXPECT_EQ(host->moveAsideTimes[1] - host->moveAsideTimes[0], 4000);
    EXPECT_TRUE(Replaced());
    // The read-only bit of the old program has passed to the new one, although the first attempt
    // failed halfway.
    EXPECT_EQ(host->files[kExe].attributes, 0x21u);
    EXPECT_FALSE(host->Has(kAside));
    EXPECT_EQ(host->started, std::vector<std::string>{kRestartLine});
    EXPECT_TRUE(host->withoutProgram.empty());
}

TEST_F(UpgraderTest, WhenEvenThePutBackFailsTheOldProgramWaitsAsideAndTheNextAttemptMovesTheNewOneIn)
{
    // Each fault strikes once. The counters go down only when both names match, because && stops
    // before them otherwise.
    int renameFailures = 1, putBackFailures = 1;
    host->moveFault = [&](const std::string& from, const std::string& to) -> std::uint32_t {
        if (from == kNew && to == kExe && renameFailures-- > 0) return 5;
        if (from == kAside && to == kExe && putBackFailures-- > 0) return 32;
        return 0;
    };
    WindowGoes();
    CountDownToFirstAttempt();
    EXPECT_EQ(host->label, "Error renaming the file, Waiting more...");
    EXPECT_FALSE(host->Has(kExe));
    EXPECT_EQ(host->files[kAside].content, "old program");

    host->TickUntil([&] { return core->Restarted; });
    // The second attempt must not repeat the first move: there is no program file left to set
    // aside, and the copy already there is the only old program.
    EXPECT_EQ(host->moveAsideTimes.size(), 1u) << "the old program was already aside";
    EXPECT_TRUE(Replaced());
    EXPECT_FALSE(host->Has(kAside));
    // The set-aside copy counts as a program here, so its time alone in the folder is no gap.
    EXPECT_TRUE(host->withoutProgram.empty());
}

TEST_F(UpgraderTest, ReadOnlyProgramIsReplacedAndTheNewOneEndsUpReadOnly)
{
    const struct {
        // Bit 0x01 is read-only and 0x20 is archive. The read-only state follows the old file:
        // 0x21 replaced by 0x20 ends as 0x21, and 0x20 replaced by 0x21 ends as 0x20.
        std::uint32_t oldAttributes, newAttributes, expected;
        int lockedAttempts;
    } cases[] = {
        {0x21, 0x20, 0x21, 0},
        {0x01, 0x01, 0x01, 0},
        {0x20, 0x21, 0x20, 0},  // the new file's own read-only bit does not stay
        // A failed first attempt must not lose the bit for the later ones.
        {0x21, 0x20, 0x21, 2},
    };
    for (const auto& c : cases) {
        Start(kWindow);
        host->files[kExe].attributes = c.oldAttributes;
        host->files[kNew].attributes = c.newAttributes;
        // A copy, because the fault counts it down. With 2, the first two attempts fail and the
        // third one succeeds.
        int locked = c.lockedAttempts;
        host->moveFault = [&](const std::string& from, const std::string&) -> std::uint32_t {
            return from == kExe && locked-- > 0 ? 32 : 0;
        };
        WindowGoes();
        CountDownToFirstAttempt();
        // Does not tick at all when the first attempt has already succeeded.
        host->TickUntil([&] { return core->Restarted; });
        EXPECT_TRUE(Replaced()) << c.oldAttributes;
        EXPECT_EQ(host->files[kExe].attributes, c.expected) << c.oldAttributes << " " << c.lockedAttempts;
    }
}

TEST_F(UpgraderTest, SetAsideCopyThatCannotBeRemovedYetIsRemovedAtTheClose)
{
    // A copy from an earlier run must not block the move aside: it is overwritten, as the content
    // checked below shows.
    host->files[kAside] = FakeFile{"left by an earlier run"};
    int deleteFailures = 1;
    // Only the first deletion fails, the one right after the replacement; the one at the close
    // then succeeds.
    host->deleteFault = [&](const std::string&) -> std::uint32_t { return deleteFailures-- > 0 ? 5 : 0; };
    WindowGoes();
    CountDownToFirstAttempt();
    EXPECT_TRUE(Replaced());
    EXPECT_EQ(host->files[kAside].content, "old program");
    host->Tick();
    EXPECT_TRUE(host->closed);
    EXPECT_FALSE(host->Has(kAside));
}

TEST_F(UpgraderTest, AbortInEveryPhaseLeavesTheFilesAsTheyWere)
{
    const struct {
        const char* phase;
        // Brings a fresh fixture into the phase and takes away its own marker or lock again, so
        // that the folder can be compared with Untouched.
        std::function<void(UpgraderTest&)> reach;
    } phases[] = {
        {"watching", [](UpgraderTest& t) { t.host->Tick(); }},
        {"counting down",
         [](UpgraderTest& t) {
             t.WindowGoes();
             t.host->Tick();
         }},
        {"held by the wait marker",
         [](UpgraderTest& t) {
             t.host->files[kWait] = FakeFile{""};
             t.WindowGoes();
             t.CountDownToFirstAttempt();
             // Removed by the test itself, since the marker would otherwise count as a difference
             // in the folder.
             t.host->files.erase(kWait);
         }},
        {"retrying a locked program file",
         [](UpgraderTest& t) {
             t.host->files[kExe].lockError = 32;
             t.WindowGoes();
             t.CountDownToFirstAttempt();
             t.host->Tick();
             t.host->files[kExe].lockError = 0;
         }},
        {"after a rename failure whose put-back failed",
         [](UpgraderTest& t) {
             int failures = 1;
             // The counter is captured by value and the lambda is mutable, because the fault is
             // still called after this function has returned.
             t.host->moveFault = [failures](const std::string& from, const std::string& to) mutable -> std::uint32_t {
                 if (from == kNew) return 5;
                 // The first put-back fails and the next succeeds, so the old program can return
                 // when the abort tries again.
                 return from == kAside && to == kExe && failures-- > 0 ? 32 : 0;
             };
             t.WindowGoes();
             t.CountDownToFirstAttempt();
             // The program file is really absent here, so the folder check after the click proves
             // that the abort moved it back.
             EXPECT_FALSE(t.host->Has(kExe));
         }},
    };
    for (const auto& p : phases) {
        SCOPED_TRACE(p.phase);
        Start(kWindow);
        p.reach(*this);
        core->OnAbortClick();
        EXPECT_TRUE(host->closed);
        EXPECT_FALSE(host->timerEnabled);
        EXPECT_EQ(host->files, Untouched());
        EXPECT_TRUE(host->started.empty());
        // A tick already queued does nothing more.
        core->OnTimer();
        EXPECT_EQ(host->files, Untouched());
        EXPECT_TRUE(host->started.empty());
    }
}

TEST_F(UpgraderTest, AbortWhileTheLoadingTextShowsStopsBeforeTheAttempt)
{
    // The click arrives in the middle of a tick, after the loading label and before the first
    // move. The tick has to notice the close once the messages have run.
    host->duringProcessMessages = [&] { core->OnAbortClick(); };
    WindowGoes();
    CountDownToFirstAttempt();
    EXPECT_TRUE(host->closed);
    EXPECT_TRUE(host->moveAsideTimes.empty());
    EXPECT_EQ(host->files, Untouched());
    EXPECT_TRUE(host->started.empty());
}

TEST_F(UpgraderTest, TickArrivingWhileMessagesRunInsideATickIsIgnored)
{
    // Calls OnTimer from inside OnTimer, as a queued tick would when messages are run. Without a
    // guard, the nested call could make an attempt of its own.
    host->duringProcessMessages = [&] { core->OnTimer(); };
    WindowGoes();
    CountDownToFirstAttempt();
    EXPECT_EQ(host->moveAsideTimes.size(), 1u);
    EXPECT_EQ(host->started.size(), 1u);
    // The nested tick did not count down either, or this would have gone below zero.
    EXPECT_EQ(core->SecondsLeft, 0);
}

}  // namespace

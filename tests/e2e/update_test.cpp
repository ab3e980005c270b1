// The self-update as a user meets it: a test program of version 1.0.0.0 in
// a fresh program folder asks the loopback update server, which publishes
// releases made by the publisher's tool with a throw-away key.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/Clock_win.h"
#include "driver/UpdateServer_win.h"
#include "driver/Velorin_win.h"
#include "main/ControlIds.h"

namespace {

using namespace e2e;
namespace ids = velorin::ids;

// ---- The texts the user must see, word for word ------------------------------------

const std::string kManifestMissing = "Fichier de version non trouvé sur le web";
const std::string kDownloadErrorFr = "Erreur de téléchargement... Veuillez ré-essayer!";
const std::string kDownloadErrorEn = "Download error... Please try again!";
const std::string kRestingStatus = "Téléchargement de l'image en cours";
const std::string kRestingSecondLine = "Veuillez patienter!";
// The row of controls a user works with: the address, Go, Erase, Save, the language.
const int kControlsOfTheRow[] = {ids::AddressEdit, ids::GoButton, ids::EraseButton, ids::SaveButton, ids::LanguageBox};

struct Language {
    bool english;
    const char* stored;
    std::string question;
    std::string questionCaption;
    std::string saving, unzipping, restarting;
};

const Language kFrench{false,
                       "FR",
                       "Une mise à jour de Velorin est disponible!\n\r\n\rChangements apportés dans cette nouvelle "
                       "version:\n\r\n\rCorrection du téléchargement des pages\n\rNouvelle icône\n\r\n\rMise à jour "
                       "signée\n\r     \n\r\n\rVoulez-vous télécharger cette version maintenant?",
                       "Mise à jour disponible! 1.0.0.0 -> 1.0.0.1",
                       "-Sauvegarde du fichier téléchargé...",
                       "-Décompression du fichier téléchargé...",
                       "-Redémarrage du programme..."};

const Language kEnglish{true,
                        "EN",
                        "A new version of Velorin is available!\n\r\n\rChange in this new version:\n\r\n\rPage "
                        "download fixed\n\rNew icon\n\r\n\rSigned update\n\r     \n\r\n\rDo you want to download "
                        "this version now?",
                        "Update available! 1.0.0.0 -> 1.0.0.1",
                        "-Saving downloaded file...",
                        "-Unzipping file...",
                        "-Restarting program..."};

std::string NameOf(const testing::TestParamInfo<const Language*>& info)
{
    return info.param->english ? "English" : "French";
}

std::string BuiltProgram(const std::string& release)
{
    return HostPath(VELORIN_TEST_PROGRAMS_DIR) + "\\" + release + "\\Velorin.exe";
}

// How a file of the release comes: with its length, in chunks or with
// neither (to the close), its first part at once, then a byte every 20 s
// (trickling) or nothing more (silent).
struct Serving {
    const char* name;
    bool chunked, sendLength, silent;
};
const Serving kLengthTrickling{"LengthTrickling", false, true, false};
const Serving kChunkedSilent{"ChunkedSilent", true, false, true};
const Serving kNeitherTrickling{"NeitherTrickling", false, false, false};

HttpServer::Response Stalling(const std::string& body, size_t atOnce, const Serving& serving)
{
    HttpServer::Response drip;
    drip.body = body;
    drip.chunked = serving.chunked;
    drip.sendLength = serving.sendLength;
    drip.dripAfter = atOnce;
    drip.dripEveryMs = serving.silent ? 600000 : 20000;
    return drip;
}

// next/'s archive, its first kilobyte at once, then as `serving` says.
HttpServer::Response Trickling(const Serving& serving = kLengthTrickling)
{
    return Stalling(ReadWholeFile(ReleaseFile("next", "Velorin.gz")), 1024, serving);
}

void KillAllNamed(const char* name)
{
    for (DWORD id : ProcessesNamed(name)) KillProcess(id);
}

// ---- The fixture: one program folder, the server publishing the newer release -------

class Update : public testing::Test {
protected:
    // `folderName` names the program folder (see TempFolder).
    explicit Update(const std::string& folderName = "") : folder(folderName) {}

    void SetUp() override
    {
        server().Start();
        server().Publish("next");
    }

    void TearDown() override
    {
        // Programs that Upgrade started belong to no Process object of the test.
        KillAllNamed("Upgrade.exe");
        KillAllNamed("Velorin.exe");
        KillAllNamed("Velorin (1).exe");
        server().Start();
        server().Publish("current");
    }

    static UpdateServer& server() { return UpdateServer::Get(); }

    void Start(const Language& language, const std::string& programName = "Velorin.exe")
    {
        WriteWholeFile(folder / "config.ini", std::string("[Parametre]\r\nLangue=") + language.stored + "\r\n");
        app = StartVelorin(folder, "", false, programName);
    }

    std::optional<MessageBoxInfo> Box(DWORD milliseconds = kPatience)
    {
        return WaitForMessageBox(app.process.Id(), milliseconds);
    }

    // Waits for the update question and answers it.
    void Answer(int button)
    {
        const auto question = Box();
        ASSERT_TRUE(question) << "no update question";
        e2e::Answer(*question, button);
    }

    bool StatusBecomes(const std::string& text, DWORD milliseconds = kPatience)
    {
        return WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == text; }, milliseconds);
    }

    void ExpectBox(const std::optional<MessageBoxInfo>& box, const std::string& text, const std::string& caption,
                   const std::string& icon)
    {
        ASSERT_TRUE(box) << "expected: " << text;
        EXPECT_EQ(box->text, text);
        EXPECT_EQ(box->title, caption);
        EXPECT_EQ(box->icon, icon);
        EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
    }

    // The window after every end of the check but the hand-over.
    void ExpectAtRest()
    {
        EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, kPatience));
        EXPECT_EQ(Text(app[ids::BusySecondLineLabel]), kRestingSecondLine);
        EXPECT_FALSE(Visible(app[ids::BusyPanel]));
        for (int id : {ids::EraseButton, ids::LanguageBox, ids::AddressEdit}) EXPECT_TRUE(Enabled(app[id])) << id;
        // Go waits for an address and Save for a picture, as in any idle window.
        EXPECT_FALSE(Enabled(app[ids::GoButton]));
        EXPECT_FALSE(Enabled(app[ids::SaveButton]));
    }

    // Nothing of the newer release was installed or started.
    void ExpectProgramUnchanged()
    {
        EXPECT_EQ(ReadWholeFile(folder / "Velorin.exe"), ReadWholeFile(BuiltProgram("current")));
        EXPECT_TRUE(ProcessesNamed("Upgrade.exe").empty());
    }

    TempFolder folder;
    RunningVelorin app;
};

// ---- The whole cycle ---------------------------------------------------------------------

// Each language once, the English one in a program folder whose name the
// ANSI code page cannot spell, the program renamed as a browser names a
// second download of the same file, and a release that names its archive
// otherwise than the release tool does: the updater is written there,
// started with that path, puts the program's own new file in place and
// starts the new version from it, and nothing of the update's archive stays.
struct CycleCase {
    const Language* language;
    const char* folderName;
    const char* programName;
    const char* release;
    const char* archiveName;  // its nomgz
};
const CycleCase kCycleCases[] = {{&kFrench, "", "Velorin.exe", "next", "Velorin.gz"},
                                 {&kEnglish, "写真 Фото ✓", "Velorin (1).exe", "nomgz-other", "Velorin-1.0.0.1.gz"}};

class UpdateCycle : public Update, public testing::WithParamInterface<CycleCase> {
protected:
    UpdateCycle() : Update(GetParam().folderName) {}
};

TEST_P(UpdateCycle, QuestionDownloadHandOverAndRestartAsTheNewVersion)
{
    const Language& language = *GetParam().language;
    const std::string program = GetParam().programName;
    // The new program file by the hand-over contract's table: the name with ".new" for its extension.
    const std::string newFile = program.substr(0, program.size() - 4) + ".new";
    if (*GetParam().folderName) {
        ASSERT_TRUE(AnsiCodePageLoses(folder.Path()));
    }
    // The archive must arrive as published even when the server labels it as
    // compressed content: it is a file, not an encoding of the transfer.
    HttpServer::Response archive;
    archive.body = ReadWholeFile(ReleaseFile("next", "Velorin.gz"));
    archive.headers = {"Content-Encoding: gzip"};
    server().Publish(GetParam().release);
    server().Respond("Velorin.gz", archive);
    const std::string archiveName = GetParam().archiveName;
    Start(language, program);

    const auto question = Box();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, language.question);
    EXPECT_EQ(question->title, language.questionCaption);
    EXPECT_EQ(question->icon, "question");
    EXPECT_EQ(question->buttons, (std::vector<int>{IDYES, IDNO}));
    // From the question on, the check holds the controls: no Go can start beneath it.
    for (int id : kControlsOfTheRow) EXPECT_FALSE(Enabled(app[id])) << id;
    e2e::Answer(*question, IDYES);

    ASSERT_TRUE(StatusBecomes(language.saving));
    EXPECT_TRUE(Visible(app[ids::BusyPanel]));
    EXPECT_TRUE(FileExists(folder / "Upgrade.exe"));
    // Saved under the manifest's name for the three seconds it takes to measure it.
    const std::string published = ReadWholeFile(ReleaseFile("next", "Velorin.gz"));
    EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(folder / archiveName) == published; }, kPatience));
    // During the download too; the address and the picture are cleared.
    for (int id : kControlsOfTheRow) EXPECT_FALSE(Enabled(app[id])) << id;
    EXPECT_EQ(Text(app[ids::AddressEdit]), "");
    ASSERT_TRUE(StatusBecomes(language.unzipping));
    ASSERT_TRUE(StatusBecomes(language.restarting));
    EXPECT_EQ(ReadWholeFile(folder / newFile), ReadWholeFile(BuiltProgram("next")));

    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(30000, &code)) << "the old program did not close";
    EXPECT_EQ(code, 0u);

    // Upgrade puts the new program in place and starts it.
    DWORD restarted = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto running = ProcessesNamed(program);
            if (running.empty()) return false;
            restarted = running.front();
            return true;
        },
        30000));
    const HWND window = WaitForWindow(restarted, ids::kMainWindowClass);
    ASSERT_NE(window, nullptr);
    // A program just started may be too busy to answer at once on a slow machine.
    std::string caption;
    WaitUntil([&] { return (caption = Text(window)) == "Velorin Version: 1.0.0.1"; }, 30000);
    EXPECT_EQ(caption, "Velorin Version: 1.0.0.1");
    EXPECT_EQ(ReadWholeFile(folder / program), ReadWholeFile(BuiltProgram("next")));
    EXPECT_FALSE(FileExists(folder / newFile));
    EXPECT_FALSE(FileExists(folder / archiveName));
    // A renamed program stays under its own name: nothing is put beside it under the release's.
    if (program != "Velorin.exe") {
        EXPECT_FALSE(FileExists(folder / "Velorin.exe"));
        EXPECT_FALSE(FileExists(folder / "Velorin.new"));
    }

    // The new version is the one the server offers: it asks nothing.
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt.sig"); }, kPatience));
    EXPECT_FALSE(WaitForMessageBox(restarted, 3000));
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateCycle, testing::ValuesIn(kCycleCases),
                         [](const testing::TestParamInfo<CycleCase>& info) {
                             return std::string(info.param.language->english ? "English" : "French") +
                                    (*info.param.folderName ? "RenamedInAFolderOfOtherScripts" : "") +
                                    (std::string(info.param.release) != "next" ? "WithAnArchiveNamedOtherwise" : "");
                         });

// ---- Checks that end without downloading -------------------------------------------

class UpdateWithoutDownload : public Update, public testing::WithParamInterface<const Language*> {};

TEST_P(UpdateWithoutDownload, UpToDateAsksNothingAndLeavesTheLabelsAtTheirFrenchCaptions)
{
    server().Publish("current");
    Start(*GetParam());
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt.sig"); }, kPatience));
    ExpectAtRest();
    EXPECT_FALSE(Box(2000));
    EXPECT_FALSE(FileExists(folder / "Upgrade.exe"));
}

TEST_P(UpdateWithoutDownload, NoWritesNothingAndGivesTheWindowBack)
{
    Start(*GetParam());
    ASSERT_NO_FATAL_FAILURE(Answer(IDNO));
    ExpectAtRest();
    for (const char* name : {"Upgrade.exe", "Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name));
    EXPECT_FALSE(server().Requested("Velorin.gz"));
}

TEST_P(UpdateWithoutDownload, ServerDownShowsTheFrenchMessageAndTheProgramWorksOn)
{
    server().Stop();
    Start(*GetParam());
    ExpectBox(Box(), kManifestMissing, "Erreur", "error");
    e2e::Answer(*Box(), IDOK);
    EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, kPatience));
    EXPECT_TRUE(Enabled(app[ids::AddressEdit]));
    SetText(app[ids::AddressEdit], "http://127.0.0.1:1/page");
    EXPECT_TRUE(Enabled(app[ids::GoButton]));
    ExpectProgramUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateWithoutDownload, testing::Values(&kFrench, &kEnglish), NameOf);

// ---- Updates that must be refused ---------------------------------------------------------

TEST_F(Update, ManifestsWithoutThePublishersSignatureAreNotRead)
{
    for (const char* release : {"unsigned", "other-key"}) {
        SCOPED_TRACE(release);
        TempFolder fresh;
        if (std::string(release) == "unsigned") {
            server().Publish("next");
            server().Withdraw("version.txt.sig");
        } else {
            server().Publish(release);
        }
        app = StartVelorin(fresh, "", false);
        ExpectBox(Box(), kManifestMissing, "Erreur", "error");
        e2e::Answer(*Box(), IDOK);
        EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, kPatience));
        EXPECT_FALSE(server().Requested("Velorin.gz"));
        EXPECT_FALSE(FileExists(fresh / "Upgrade.exe"));
        app.process.Kill();
    }
}

TEST_F(Update, TamperedArchiveIsNeverWritten)
{
    std::string tampered = ReadWholeFile(ReleaseFile("next", "Velorin.gz"));
    tampered[tampered.size() / 2] ^= 0x01;
    HttpServer::Response archive;
    archive.body = tampered;
    server().Respond("Velorin.gz", archive);
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ExpectBox(Box(), kDownloadErrorFr, "ERREUR", "");
    EXPECT_FALSE(FileExists(folder / "Velorin.gz"));
    e2e::Answer(*Box(), IDOK);
    ExpectAtRest();
    ExpectProgramUnchanged();
}

TEST_F(Update, ArchiveNameOutsideTheProgramFolderIsNotWritten)
{
    server().Publish("bad-name");
    Start(kEnglish);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ExpectBox(Box(), kDownloadErrorEn, "ERREUR", "");
    e2e::Answer(*Box(), IDOK);
    const std::string parent = folder.Path().substr(0, folder.Path().find_last_of('\\', folder.Path().size() - 2) + 1);
    EXPECT_FALSE(FileExists(parent + "x.gz"));
    EXPECT_FALSE(FileExists(folder / "x.gz"));
    ExpectAtRest();
    ExpectProgramUnchanged();
}

TEST_F(Update, ArchiveOfAnotherSizeShowsBothSizes)
{
    server().Publish("archive-size-off");
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    const std::string size = std::to_string(ReadWholeFile(ReleaseFile("next", "Velorin.gz")).size());
    ExpectBox(Box(20000),
              "Erreur de téléchargement... \n\r\n\rTaille du fichier téléchargé: " + size +
                  "\n\rTaille du fichier affiché sur internet: " + std::to_string(std::stoll(size) + 1) +
                  "\n\r\n\rVeuillez ré-essayer!",
              "ERREUR", "");
    e2e::Answer(*Box(), IDOK);
    ExpectAtRest();
    // The archive was measured, then removed.
    EXPECT_FALSE(FileExists(folder / "Velorin.gz"));
    EXPECT_FALSE(FileExists(folder / "Velorin.new"));
    ExpectProgramUnchanged();
}

TEST_F(Update, NewProgramOfAnotherSizeShowsBothSizes)
{
    server().Publish("new-size-off");
    Start(kEnglish);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    const std::string size = std::to_string(ReadWholeFile(BuiltProgram("next")).size());
    ExpectBox(Box(30000),
              "Err0r !\n\r\n\rThe file Velorin.new have a size of:" + size +
                  "\n\rBut its not the correct size!!\n\r\n\rThe correct size for this file is: " +
                  std::to_string(std::stoll(size) + 1) + "\n\r\n\rPlease try again!",
              "ERREUR", "");
    e2e::Answer(*Box(), IDOK);
    ExpectAtRest();
    ExpectProgramUnchanged();
}

TEST_F(Update, UpdaterDeletedBeforeTheHandOverEndsTheProgramWithoutStartingAnything)
{
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(StatusBecomes(kFrench.unzipping));
    ASSERT_TRUE(DeleteFileA((folder / "Upgrade.exe").c_str()));
    ExpectBox(Box(30000), "L'application Upgrade.exe n'a pas été trouvé!", "Error", "error");
    e2e::Answer(*Box(), IDOK);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(10000, &code));
    EXPECT_EQ(code, 0u);
    ExpectProgramUnchanged();
}

TEST_F(Update, AManifestServedWithAnotherReleasesArchiveIsRefusedBeforeAnythingIsWritten)
{
    // The archive served is next/'s, well signed and of the size the manifest
    // gives; the manifest names another release's archive by its digest.
    server().Publish("mix-match");
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ExpectBox(Box(), kDownloadErrorFr, "ERREUR", "");
    e2e::Answer(*Box(), IDOK);
    ExpectAtRest();
    for (const char* name : {"Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name)) << name;
    ExpectProgramUnchanged();
}

// The signed archive's gzip header may store any name: the program is
// inflated into its own new file all the same, and nothing is written under
// the stored name, in the folder or outside it.
TEST_F(Update, TheNameAnArchiveStoresDecidesNothing)
{
    const std::string carried = ReadWholeFile(BuildFolder() + "Upgrade.exe");
    const std::string parent = folder.Path().substr(0, folder.Path().find_last_of('\\', folder.Path().size() - 2) + 1);
    for (const char* release : {"stored-upgrade", "stored-evil"}) {
        SCOPED_TRACE(release);
        TempFolder fresh;
        server().Publish(release);
        WriteWholeFile(fresh / "config.ini", "[Parametre]\r\nLangue=EN\r\n");
        app = StartVelorin(fresh, "", false);
        ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
        ASSERT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kEnglish.restarting; }, 30000));
        EXPECT_EQ(ReadWholeFile(fresh / "Velorin.new"), ReadWholeFile(BuiltProgram("next")));
        EXPECT_FALSE(FileExists(fresh / "evil.exe"));
        EXPECT_FALSE(FileExists(parent + "evil.exe"));
        // The updater is the one Velorin carries, not the archive's content.
        EXPECT_EQ(ReadWholeFile(fresh / "Upgrade.exe"), carried);
        app.process.Kill();
    }
}

// A manifest the publisher signed may still not name one of the programs'
// own files as its archive: the settings would be replaced by the archive,
// or the updater just written out overwritten. The download error shows and
// nothing is written.
TEST_F(Update, AnArchiveNamedAsOneOfTheProgramsOwnFilesIsRefused)
{
    const std::string carried = ReadWholeFile(BuildFolder() + "Upgrade.exe");
    for (const char* release : {"nomgz-config", "nomgz-updater"}) {
        SCOPED_TRACE(release);
        TempFolder fresh;
        server().Publish(release);
        const std::string settings = "[Parametre]\r\nLangue=FR\r\n";
        WriteWholeFile(fresh / "config.ini", settings);
        app = StartVelorin(fresh, "", false);
        ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
        ExpectBox(Box(), kDownloadErrorFr, "ERREUR", "");
        e2e::Answer(*Box(), IDOK);
        EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, kPatience));
        EXPECT_EQ(ReadWholeFile(fresh / "config.ini"), settings);
        EXPECT_EQ(ReadWholeFile(fresh / "Upgrade.exe"), carried);
        EXPECT_FALSE(FileExists(fresh / "Velorin.new"));
        EXPECT_FALSE(server().Requested("Velorin.gz"));
        app.process.Kill();
    }
}

// An archive served longer than its signed size (here without a length, so
// only its end would stop it) is refused at that size: the program never
// holds more than the archive it expects.
TEST_F(Update, AnArchiveLongerThanSignedIsRefusedAtItsSignedSize)
{
    HttpServer::Response endless;
    endless.body = ReadWholeFile(ReleaseFile("next", "Velorin.gz")) + std::string(size_t(64) << 20, 'x');
    endless.sendLength = false;
    server().Respond("Velorin.gz", endless);
    Start(kFrench);
    const MemoryFigures before = MemoryOf(app.process.Id());
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ExpectBox(Box(60000), kDownloadErrorFr, "ERREUR", "");
    const MemoryFigures after = MemoryOf(app.process.Id());
    std::printf(
        "an archive of %.1f MiB served with 64 MiB more (%d-bit program): peak commit %.1f MiB before the "
        "download, %.1f MiB after\n",
        double(ReadWholeFile(ReleaseFile("next", "Velorin.gz")).size()) / 1048576.0, int(sizeof(void*) * 8),
        double(before.peakCommit) / 1048576.0, double(after.peakCommit) / 1048576.0);
    e2e::Answer(*Box(), IDOK);
    ExpectAtRest();
    for (const char* name : {"Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name)) << name;
    ExpectProgramUnchanged();
}

TEST_F(Update, AReplayedOlderReleaseIsNotOffered)
{
    // Running the newer version, the server replays the older release, signed.
    server().Publish("current");
    ASSERT_TRUE(CopyFileA(BuiltProgram("next").c_str(), (folder / "Velorin.exe").c_str(), FALSE));
    Start(kEnglish);
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt.sig"); }, kPatience));
    ExpectAtRest();
    EXPECT_FALSE(Box(3000));
    EXPECT_FALSE(server().Requested("Velorin.gz"));
    EXPECT_EQ(Text(app.window), "Velorin Version: 1.0.0.1");
}

TEST_F(Update, AnArchiveThatTricklesInEndsAsADownloadErrorWithinItsBound)
{
    server().Respond("Velorin.gz", Trickling());
    Start(kEnglish);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("Velorin.gz"); }, kPatience));
    const ULONGLONG asked = GetTickCount64();
    // Fewer than 60 KiB in 60 s ends the transfer; the bound leaves room for a slow machine.
    const auto box = Box(120000);
    const double seconds = double(GetTickCount64() - asked) / 1000;
    ExpectBox(box, kDownloadErrorEn, "ERREUR", "");
    EXPECT_GE(seconds, 55.0);
    std::printf("a trickling archive ended after %.1f s\n", seconds);
    e2e::Answer(*Box(), IDOK);
    ExpectAtRest();
    for (const char* name : {"Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name)) << name;
    ExpectProgramUnchanged();
}

// ---- Stopping the archive's download ---------------------------------------------------

// Esc or Cancel while the archive comes slowly, in chunks that stopped
// coming or without a length: the check ends at once without a word,
// nothing of the update stays in the folder, the program file is as it was,
// and the next start offers the update again.
struct StopCase {
    const char* name;
    bool byEsc;
    const Serving* serving;
};
const StopCase kStopCases[] = {{"Esc", true, &kChunkedSilent}, {"Cancel", false, &kNeitherTrickling}};

class StoppedUpdate : public Update, public testing::WithParamInterface<StopCase> {};

TEST_P(StoppedUpdate, LeavesTheProgramAsItWasAndTheNextStartAsksAgain)
{
    const bool byEsc = GetParam().byEsc;
    server().Respond("Velorin.gz", Trickling(*GetParam().serving));
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(WaitUntil([&] { return Visible(app[ids::CancelButton]) && Enabled(app[ids::CancelButton]); }, 30000));
    EXPECT_TRUE(server().Requested("Velorin.gz"));
    // The bar and its button show in one step, which a busy machine may be in the middle of.
    EXPECT_TRUE(WaitUntil([&] { return Visible(app[ids::TransferBar]); }, kPatience));
    const double stopped = NowMs();
    if (byEsc)
        PressKeyIn(app.window, VK_ESCAPE);
    else
        Click(app[ids::CancelButton]);
    ASSERT_TRUE(WaitUntil([&] { return !Visible(app[ids::BusyPanel]); }, 30000));
    const double idle = NowMs() - stopped;
    std::printf("from %s to the idle window (%s): %.0f ms\n", byEsc ? "Esc" : "Cancel", GetParam().serving->name, idle);
    // The archive's next byte is 20 s away, or never comes. Not a speed
    // check: the figure above is.
    EXPECT_LT(idle, 10000.0);
    EXPECT_FALSE(Box(1500));
    ExpectAtRest();
    for (const char* name : {"Upgrade.exe", "Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name));
    ExpectProgramUnchanged();

    Close(app.window);
    ASSERT_TRUE(app.process.WaitExit(kPatience));
    server().Publish("next");
    Start(kFrench);
    const auto question = Box();
    ASSERT_TRUE(question) << "the next start did not offer the update";
    EXPECT_EQ(question->text, kFrench.question);
    e2e::Answer(*question, IDNO);
    ExpectAtRest();
}

INSTANTIATE_TEST_SUITE_P(Ways, StoppedUpdate, testing::ValuesIn(kStopCases),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name) + info.param.serving->name;
                         });

// ---- Closing the window in the middle ----------------------------------------------------

// Closing the window while the manifest or the archive comes slowly ends
// the process at once, however the server frames the file.
class ClosedUpdate : public Update, public testing::WithParamInterface<const Serving*> {};

TEST_P(ClosedUpdate, ClosingWhileTheManifestStallsEndsTheProcessAtOnce)
{
    const std::string manifest = ReadWholeFile(ReleaseFile("next", "version.txt"));
    server().Respond("version.txt", Stalling(manifest, manifest.size() / 2, *GetParam()));
    Start(kFrench);
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt"); }, kPatience));
    Sleep(300);  // the transfer has settled into its wait for more
    const double closed = NowMs();
    Close(app.window);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(60000, &code)) << "the program did not end";
    const double took = NowMs() - closed;
    std::printf("the process ended %.0f ms after the close (%s manifest)\n", took, GetParam()->name);
    // Not a speed check: a close that waited for the transfer would wait for
    // the server's next byte, 20 s away, or for the time-out of 30 s.
    EXPECT_LT(took, 10000.0);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(server().Requested("Velorin.gz"));
    ExpectProgramUnchanged();
}

TEST_P(ClosedUpdate, ClosingDuringAStallingArchiveEndsTheProcessAtOnce)
{
    server().Respond("Velorin.gz", Trickling(*GetParam()));
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("Velorin.gz"); }, kPatience));
    Sleep(1000);  // the transfer has settled into its wait for more
    const ULONGLONG closed = GetTickCount64();
    Close(app.window);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(30000, &code)) << "the program did not end";
    const double seconds = double(GetTickCount64() - closed) / 1000;
    std::printf("the process ended %.2f s after the close (%s archive)\n", seconds, GetParam()->name);
    // Not a speed check: a close that waited for the transfer would wait for
    // the server's next byte, 20 s away, or longer.
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(code, 0u);
    for (const char* name : {"Upgrade.exe", "Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name));
    ExpectProgramUnchanged();
}

INSTANTIATE_TEST_SUITE_P(Framings, ClosedUpdate, testing::Values(&kLengthTrickling, &kChunkedSilent),
                         [](const testing::TestParamInfo<const Serving*>& info) { return info.param->name; });

TEST_F(Update, ClosingDuringAStalledArchiveTransferEndsCleanly)
{
    HttpServer::Response stalled;
    stalled.answer = false;
    server().Respond("Velorin.gz", stalled);
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("Velorin.gz"); }, kPatience));
    Close(app.window);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(5000, &code)) << "the program did not end";
    EXPECT_EQ(code, 0u);
    for (const char* name : {"Upgrade.exe", "Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name));
    ExpectProgramUnchanged();
}

TEST_F(Update, ClosingDuringTheWaitAfterDecompressionEndsCleanly)
{
    Start(kEnglish);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(StatusBecomes(kEnglish.unzipping));
    // Once the decompressed program is whole, the check waits five seconds.
    const size_t newSize = ReadWholeFile(BuiltProgram("next")).size();
    ASSERT_TRUE(WaitUntil(
        [&] { return FileExists(folder / "Velorin.new") && ReadWholeFile(folder / "Velorin.new").size() == newSize; },
        10000));
    Close(app.window);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(5000, &code)) << "the program did not end";
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(FileExists(folder / "Upgrade.exe"));
    EXPECT_FALSE(FileExists(folder / "Velorin.gz"));
    ExpectProgramUnchanged();
}

}  // namespace

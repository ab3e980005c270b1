// The self-update as a user meets it: a test program of version 1.0.0.0 in
// a fresh program folder asks the loopback update server, which publishes
// releases made by the publisher's tool with a throw-away key.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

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

// next/'s archive, its first kilobyte at once, then a byte every 20 s.
HttpServer::Response Trickling()
{
    HttpServer::Response drip;
    drip.body = ReadWholeFile(ReleaseFile("next", "Velorin.gz"));
    drip.dripAfter = 1024;
    drip.dripEveryMs = 20000;
    return drip;
}

void KillAllNamed(const char* name)
{
    for (DWORD id : ProcessesNamed(name)) KillProcess(id);
}

// ---- The fixture: one program folder, the server publishing the newer release -------

class Update : public testing::Test {
protected:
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
        server().Start();
        server().Publish("current");
    }

    static UpdateServer& server() { return UpdateServer::Get(); }

    void Start(const Language& language)
    {
        WriteWholeFile(folder / "config.ini", std::string("[Parametre]\r\nLangue=") + language.stored + "\r\n");
        app = StartVelorin(folder, "", false);
    }

    std::optional<MessageBoxInfo> Box(DWORD milliseconds = 15000)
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

    bool StatusBecomes(const std::string& text, DWORD milliseconds = 20000)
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
        EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, 5000));
        EXPECT_EQ(Text(app[ids::BusySecondLineLabel]), kRestingSecondLine);
        EXPECT_FALSE(Visible(app[ids::BusyPanel]));
        for (int id : {ids::EraseButton, ids::LanguageBox, ids::AddressEdit}) EXPECT_TRUE(Enabled(app[id])) << id;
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

class UpdateCycle : public Update, public testing::WithParamInterface<const Language*> {};

TEST_P(UpdateCycle, QuestionDownloadHandOverAndRestartAsTheNewVersion)
{
    const Language& language = *GetParam();
    // The archive must arrive as published even when the server labels it as
    // compressed content: it is a file, not an encoding of the transfer.
    HttpServer::Response archive;
    archive.body = ReadWholeFile(ReleaseFile("next", "Velorin.gz"));
    archive.headers = {"Content-Encoding: gzip"};
    server().Respond("Velorin.gz", archive);
    Start(language);

    const auto question = Box();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, language.question);
    EXPECT_EQ(question->title, language.questionCaption);
    EXPECT_EQ(question->icon, "question");
    EXPECT_EQ(question->buttons, (std::vector<int>{IDYES, IDNO}));
    for (int id : {ids::EraseButton, ids::LanguageBox, ids::AddressEdit}) EXPECT_FALSE(Enabled(app[id])) << id;
    e2e::Answer(*question, IDYES);

    ASSERT_TRUE(StatusBecomes(language.saving));
    EXPECT_TRUE(Visible(app[ids::BusyPanel]));
    EXPECT_TRUE(FileExists(folder / "Upgrade.exe"));
    EXPECT_EQ(ReadWholeFile(folder / "Velorin.gz"), ReadWholeFile(ReleaseFile("next", "Velorin.gz")));
    // During the download the address field is back, the other two stay off.
    EXPECT_TRUE(Enabled(app[ids::AddressEdit]));
    EXPECT_FALSE(Enabled(app[ids::EraseButton]));
    EXPECT_FALSE(Enabled(app[ids::LanguageBox]));
    ASSERT_TRUE(StatusBecomes(language.unzipping));
    ASSERT_TRUE(StatusBecomes(language.restarting));
    EXPECT_EQ(ReadWholeFile(folder / "Velorin.new"), ReadWholeFile(BuiltProgram("next")));

    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(30000, &code)) << "the old program did not close";
    EXPECT_EQ(code, 0u);

    // Upgrade puts the new program in place and starts it.
    DWORD restarted = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const auto running = ProcessesNamed("Velorin.exe");
            if (running.empty()) return false;
            restarted = running.front();
            return true;
        },
        30000));
    const HWND window = WaitForWindow(restarted, ids::kMainWindowClass);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window), "Velorin Version: 1.0.0.1");
    EXPECT_EQ(ReadWholeFile(folder / "Velorin.exe"), ReadWholeFile(BuiltProgram("next")));
    EXPECT_FALSE(FileExists(folder / "Velorin.new"));
    EXPECT_FALSE(FileExists(folder / "Velorin.gz"));

    // The new version is the one the server offers: it asks nothing.
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt.sig"); }, 15000));
    EXPECT_FALSE(WaitForMessageBox(restarted, 3000));
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateCycle, testing::Values(&kFrench, &kEnglish), NameOf);

// ---- Checks that end without downloading -------------------------------------------

class UpdateWithoutDownload : public Update, public testing::WithParamInterface<const Language*> {};

TEST_P(UpdateWithoutDownload, UpToDateAsksNothingAndLeavesTheLabelsAtTheirFrenchCaptions)
{
    server().Publish("current");
    Start(*GetParam());
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt.sig"); }, 15000));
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
    EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, 5000));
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
        EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, 5000));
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
    EXPECT_TRUE(FileExists(folder / "Velorin.gz"));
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

TEST_F(Update, AnArchiveThatStoresAnotherNameWritesNothing)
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
        ExpectBox(Box(), kDownloadErrorEn, "ERREUR", "");
        e2e::Answer(*Box(), IDOK);
        EXPECT_TRUE(WaitUntil([&] { return Text(app[ids::BusyStatusLabel]) == kRestingStatus; }, 5000));
        for (const char* name : {"Velorin.gz", "Velorin.new", "evil.exe"})
            EXPECT_FALSE(FileExists(fresh / name)) << name;
        EXPECT_FALSE(FileExists(parent + "evil.exe"));
        // The updater written out before the download is the one Velorin carries.
        EXPECT_EQ(ReadWholeFile(fresh / "Upgrade.exe"), carried);
        app.process.Kill();
    }
}

TEST_F(Update, AReplayedOlderReleaseIsNotOffered)
{
    // Running the newer version, the server replays the older release, signed.
    server().Publish("current");
    ASSERT_TRUE(CopyFileA(BuiltProgram("next").c_str(), (folder / "Velorin.exe").c_str(), FALSE));
    Start(kEnglish);
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("version.txt.sig"); }, 15000));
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
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("Velorin.gz"); }, 15000));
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

// ---- Closing the window in the middle ----------------------------------------------------

TEST_F(Update, ClosingDuringATricklingArchiveEndsTheProcessAtOnce)
{
    server().Respond("Velorin.gz", Trickling());
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("Velorin.gz"); }, 15000));
    Sleep(1000);  // the transfer has settled into its wait for more
    const ULONGLONG closed = GetTickCount64();
    Close(app.window);
    DWORD code = 1;
    ASSERT_TRUE(app.process.WaitExit(30000, &code)) << "the program did not end";
    const double seconds = double(GetTickCount64() - closed) / 1000;
    std::printf("the process ended %.2f s after the close\n", seconds);
    // Not a speed check: a close that waited for the transfer would wait for
    // the server's next byte, 20 s away, or longer.
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(code, 0u);
    for (const char* name : {"Upgrade.exe", "Velorin.gz", "Velorin.new"}) EXPECT_FALSE(FileExists(folder / name));
    ExpectProgramUnchanged();
}

TEST_F(Update, ClosingDuringAStalledArchiveTransferEndsCleanly)
{
    HttpServer::Response stalled;
    stalled.answer = false;
    server().Respond("Velorin.gz", stalled);
    Start(kFrench);
    ASSERT_NO_FATAL_FAILURE(Answer(IDYES));
    ASSERT_TRUE(WaitUntil([&] { return server().Requested("Velorin.gz"); }, 15000));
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

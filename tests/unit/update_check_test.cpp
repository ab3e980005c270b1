// The update check from the manifest to the hand-over, on a fake window,
// program, folder, web and clock: what the user sees, what lands in the
// folder, what is started, and how each failure ends; the question's
// composition as the main program builds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/update/HandOver.h"
#include "main/update/UpdateCheck.h"
#include "main/update/UpdateTexts.h"
#include "new_program_files_table.h"
#include "tests/unit/gzip_builder.h"
#include "toolkit/Error.h"
#include "update_fake_host.h"

namespace {

using velorin::testing::FakeUpdateHost;
using velorin::testing::ProgramEnded;
using Events = std::vector<std::string>;

const std::string kServer = "updates.test";
const std::string kManifestUrl = "http://updates.test/velorin/version.txt";
const std::string kArchiveUrl = "http://updates.test/velorin/Velorin.gz";
const std::string kFolder = "C:\\Program Files\\Velorin\\";
const std::string kArchivePath = kFolder + "Velorin.gz";
const std::string kNewFile = kFolder + "Velorin.new";
const std::string kUpdater = kFolder + "Upgrade.exe";
// A gzip member whose header stores `storedName` (none when absent).
std::string Archive(const std::optional<std::string>& storedName)
{
    gztest::Member member;
    member.data = "Velorin 1.0.0.1";
    member.name = storedName;
    return member.Bytes();
}
const std::string kArchive = Archive("Velorin.new");
const std::string kInflated = FakeUpdateHost::Inflate(kArchive);

const std::string kFrenchDownloadError = "box ERREUR, no icon: Erreur de téléchargement... Veuillez ré-essayer!";
const std::string kEnglishDownloadError = "box ERREUR, no icon: Download error... Please try again!";
const std::string kManifestMissing = "box Erreur, error icon: Fichier de version non trouvé sur le web";
const std::string kUpdaterMissing = "box Error, error icon: L'application Upgrade.exe n'a pas été trouvé!";
const std::string kRestartFrench = "status -Redémarrage du programme...";
const std::string kAskFrench = "ask Mise à jour disponible! 1.0.0.0 -> 1.0.0.1";

// What the publisher puts on the update server.
struct Release {
    std::string version = "1.0.0.1";
    std::string archive = kArchive;  // served with the publisher's signature
    std::string archiveAddress = kArchiveUrl;
    std::string archiveName = "Velorin.gz";
    std::string archiveSize = std::to_string(kArchive.size());
    std::string newFileName = "Velorin.new";
    std::string newFileSize = std::to_string(kInflated.size());
    std::optional<std::string> archiveDigest = FakeUpdateHost::DigestText(kArchive);  // no line when absent

    std::string ManifestText() const
    {
        return "versionexe=" + version + "\r\ngz=" + archiveAddress + "\r\nnomgz=" + archiveName +
               "\r\nTailleFichierGZ=" + archiveSize + "\r\nnomnew=" + newFileName + "\r\nTailleFichier=" + newFileSize +
               (archiveDigest ? "\r\nsha256gz=" + *archiveDigest : "") +
               // The release tool writes the French lines in Windows-1252.
               "\r\nFRraison=Correction_du_t\xE9l\xE9"
               "chargement\r\nFRraison2=Nouvelle_ic\xF4ne\r\nFRraison3="
               "\r\nENraison=Download_fixed\r\nENraison2=New_icon\r\n";
    }
};

// A release of another archive, the manifest's sizes and digest its own.
Release Serving(const std::string& archive)
{
    Release release;
    release.archive = archive;
    release.archiveSize = std::to_string(archive.size());
    release.newFileSize = std::to_string(FakeUpdateHost::Inflate(archive).size());
    release.archiveDigest = FakeUpdateHost::DigestText(archive);
    return release;
}

void PublishTo(FakeUpdateHost& host, const Release& release, const std::string& manifestPrefix = "")
{
    const std::string manifest = manifestPrefix + release.ManifestText();
    host.web[kManifestUrl] = manifest;
    host.web[kManifestUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kManifestSigningLabel, manifest);
    host.web[kArchiveUrl] = release.archive;
    host.web[kArchiveUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kArchiveSigningLabel, release.archive);
}

TEST(UpdateTexts, TheQuestionKeepsEmptyChangeLinesInTheirPlaces)
{
    const std::array<std::string, 5> lines{"Un", "", "Trois", "", ""};
    EXPECT_EQ(velorin::UpdateQuestion(false, lines),
              "Une mise à jour de Velorin est disponible!\n\r\n\rChangements apportés dans cette nouvelle "
              "version:\n\r\n\rUn\n\r\n\rTrois\n\r\n\r     \n\r\n\rVoulez-vous télécharger cette version "
              "maintenant?");
    EXPECT_EQ(velorin::UpdateQuestion(true, {}),
              "A new version of Velorin is available!\n\r\n\rChange in this new version:\n\r\n\r\n\r\n\r\n\r\n\r"
              "     \n\r\n\rDo you want to download this version now?");
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Publish(Release{}); }

    void Publish(const Release& release) { PublishTo(host, release); }
    void Run() { velorin::RunUpdateCheck(host.Hosts(), kServer); }
    void Reset(bool english = false)
    {
        host = FakeUpdateHost{};
        host.english = english;
    }

    // The last events, the message handling left out.
    Events Tail(size_t count) const
    {
        Events shown;
        std::copy_if(host.events.begin(), host.events.end(), std::back_inserter(shown),
                     [](const std::string& e) { return e != "messages"; });
        return Events(shown.end() - std::min(count, shown.size()), shown.end());
    }
    bool Before(const std::string& first, const std::string& second) const
    {
        return host.IndexOf(first) < host.IndexOf(second) && host.IndexOf(second) < host.events.size();
    }
    // The window as the check leaves it on every way but the hand-over: the
    // panel hidden with its French resting lines, the controls not held.
    void ExpectAtRest() const
    {
        EXPECT_FALSE(host.panelShown);
        EXPECT_FALSE(host.controlsHeld);
        EXPECT_EQ(host.statusLine, "Téléchargement de l'image en cours");
        EXPECT_EQ(host.secondLine, "Veuillez patienter!");
    }
    // The check ended with `message` and gave the window back, with nothing started.
    void ExpectEndedWith(const std::string& message) const
    {
        EXPECT_EQ(Tail(4), (Events{message, "give controls back", "status Téléchargement de l'image en cours",
                                   "second Veuillez patienter!"}));
        EXPECT_TRUE(host.EventsLike("start").empty());
        EXPECT_TRUE(host.EventsLike("close").empty());
        ExpectAtRest();
    }

    FakeUpdateHost host;
};

TEST_F(UpdateCheckTest, UpToDateShowsNothingAndLeavesTheControlsAlone)
{
    // The same version, an older one (a release replayed from the past), and
    // versions that are not four numbers of at most 65535 are not offered.
    const struct {
        const char* version;
        bool english;
    } cases[] = {
        {"1.0.0.0", false}, {"1.0.0.0", true},   {"1.0", false},      {"0.9.9.9", true},      {"0.99999", false},
        {"", true},         {"1.0.0.1 ", false}, {"1.0.0.0.1", true}, {"1.0.0.65536", false}, {"65536", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.english ? ", English" : ", French"));
        Reset(c.english);
        Release same;
        same.version = c.version;
        Publish(same);
        Run();
        EXPECT_EQ(host.EventsLike("fetch"), (Events{"fetch " + kManifestUrl, "fetch " + kManifestUrl + ".sig"}));
        EXPECT_TRUE(host.EventsLike("ask").empty());
        EXPECT_TRUE(host.EventsLike("take controls").empty());
        EXPECT_TRUE(host.EventsLike("box").empty());
        // The status line is emptied while the server is asked, then back at rest.
        EXPECT_TRUE(Before("status ", "fetch " + kManifestUrl));
        ExpectAtRest();  // the French resting captions in English too
        EXPECT_TRUE(host.files.empty());
    }
}

TEST_F(UpdateCheckTest, AManifestThatCannotBeHadOrIsNotSignedEndsWithTheFrenchMessage)
{
    const struct {
        const char* what;
        std::function<void(FakeUpdateHost&)> spoil;
    } cases[] = {
        {"server unreachable", [](FakeUpdateHost& h) { h.web.clear(); }},
        {"no signature", [](FakeUpdateHost& h) { h.web.erase(kManifestUrl + ".sig"); }},
        {"signature of other bytes",
         [](FakeUpdateHost& h) {
             h.web[kManifestUrl + ".sig"] =
                 FakeUpdateHost::Sign(velorin::kManifestSigningLabel, "versionexe=1.0.0.1\r\n");
         }},
        {"body changed after signing",
         [](FakeUpdateHost& h) { h.web[kManifestUrl] += "gz=http://elsewhere/x.gz\r\n"; }},
        {"signed as an archive",
         [](FakeUpdateHost& h) {
             h.web[kManifestUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kArchiveSigningLabel, h.web[kManifestUrl]);
         }},
        // A signed manifest that does not bind its archive is refused the same way.
        {"no sha256gz",
         [](FakeUpdateHost& h) {
             Release release;
             release.archiveDigest.reset();
             PublishTo(h, release);
         }},
        {"sha256gz one digit short",
         [](FakeUpdateHost& h) {
             Release release;
             release.archiveDigest->pop_back();
             PublishTo(h, release);
         }},
        {"sha256gz not hexadecimal",
         [](FakeUpdateHost& h) {
             Release release;
             (*release.archiveDigest)[10] = 'g';
             PublishTo(h, release);
         }},
    };
    for (const auto& c : cases) {
        for (bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", French"));
            Reset(english);
            Publish(Release{});
            c.spoil(host);
            Run();
            // The controls never taken, nothing asked: the manifest was never read.
            EXPECT_EQ(Tail(4), (Events{kManifestMissing, "panel hidden", "status Téléchargement de l'image en cours",
                                       "second Veuillez patienter!"}));
            EXPECT_TRUE(host.EventsLike("take").empty());
            EXPECT_TRUE(host.EventsLike("ask").empty());
            EXPECT_TRUE(host.files.empty());
            ExpectAtRest();
        }
    }
}

// A manifest that an editor saved with a byte-order mark is read as it is
// meant; its signature covers the bytes as served, mark included.
TEST_F(UpdateCheckTest, AByteOrderMarkBeforeTheManifestIsSkipped)
{
    PublishTo(host, Release{}, "\xEF\xBB\xBF");
    Run();
    EXPECT_EQ(host.EventsLike("ask"), Events{kAskFrench});
    EXPECT_EQ(host.EventsLike("start").size(), 1u);
}

TEST_F(UpdateCheckTest, WithoutAnUpdateServerNothingIsAskedOrShown)
{
    velorin::RunUpdateCheck(host.Hosts(), "");
    EXPECT_TRUE(host.events.empty());
    ExpectAtRest();
}

TEST_F(UpdateCheckTest, TheManifestAndItsSignatureTogetherHaveTheirTimeLimit)
{
    const struct {
        const char* what;
        std::uint32_t manifestTakes, signatureTakes;
        bool asked;
    } cases[] = {
        {"both quick", 10, 10, true},
        {"the manifest slow, the signature in the time left", 100000, 9000, true},
        {"the signature beyond the time left", 100000, 20000, false},
        {"the manifest beyond the limit", 200000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        host.answerYes = false;
        Publish(Release{});
        host.fetchDurations = {{kManifestUrl, c.manifestTakes}, {kManifestUrl + ".sig", c.signatureTakes}};
        Run();
        EXPECT_EQ(host.EventsLike("ask").size(), c.asked ? 1u : 0u);
        EXPECT_EQ(host.EventsLike("box"), c.asked ? Events{} : Events{kManifestMissing});
        EXPECT_LE(host.now, velorin::kManifestTimeLimit);
    }
}

TEST_F(UpdateCheckTest, AnsweringNoWritesNothingAndGivesTheControlsBack)
{
    host.answerYes = false;
    Run();
    EXPECT_EQ(Tail(5), (Events{"take controls", kAskFrench, "give controls back",
                               "status Téléchargement de l'image en cours", "second Veuillez patienter!"}));
    EXPECT_TRUE(host.files.empty());
    EXPECT_EQ(host.EventsLike("fetch").size(), 2u);
    ExpectAtRest();
}

TEST_F(UpdateCheckTest, YesDownloadsChecksAndHandsOverToTheUpdater)
{
    host.arguments = {"-a", "two words"};
    const std::string startLine =
        "start \"C:\\Program Files\\Velorin\\Upgrade.exe\" 172212 \"C:\\Program Files\\Velorin\\Velorin.exe\" -a two "
        "words";
    Run();
    EXPECT_EQ(host.question,
              "Une mise à jour de Velorin est disponible!\n\r\n\rChangements apportés dans cette nouvelle version:"
              "\n\r\n\rCorrection du téléchargement\n\rNouvelle icône\n\r\n\r\n\r     \n\r\n\rVoulez-vous "
              "télécharger cette version maintenant?");
    // The controls are the check's from the question to the hand-over, which closes the window.
    EXPECT_TRUE(Before("take controls", kAskFrench));
    EXPECT_TRUE(host.EventsLike("give").empty());
    EXPECT_EQ(Tail(2), (Events{startLine, "close window"}));
    // The trust's order: the updater written before anything is downloaded;
    // the archive written only once its signature has passed; the new file
    // inflated from it, read back, and only then the updater started.
    EXPECT_TRUE(Before("write updater", "fetch " + kArchiveUrl));
    EXPECT_TRUE(Before("fetch " + kArchiveUrl + ".sig", "write " + kArchivePath));
    EXPECT_EQ(host.EventsLike("signature"), (Events{"signature good", "signature good"}));
    EXPECT_TRUE(Before("write " + kArchivePath, "inflate to " + kNewFile));
    // The saved archive is measured, then removed before the inflation, which
    // works from the verified bytes in memory.
    EXPECT_TRUE(Before("write " + kArchivePath, "wait 3000"));
    EXPECT_TRUE(Before("wait 3000", "delete " + kArchivePath));
    EXPECT_TRUE(Before("delete " + kArchivePath, "inflate to " + kNewFile));
    EXPECT_TRUE(Before("inflate to " + kNewFile, "read back " + kNewFile));
    EXPECT_TRUE(Before("read back " + kNewFile, startLine));
    EXPECT_EQ(host.EventsLike("status -"),
              (Events{"status -Téléchargement de la dernière version...", "status -Sauvegarde du fichier téléchargé...",
                      "status -Décompression du fichier téléchargé...", kRestartFrench}));
    EXPECT_EQ(host.files, (std::map<std::string, testing_fakes::FakeFile>{{kUpdater, "the carried updater"},
                                                                          {kNewFile, kInflated}}));
    // The archive's transfer reads no more than its signed size.
    EXPECT_EQ(host.fetchLimits, (std::map<std::string, size_t>{{kManifestUrl, velorin::kManifestLimit},
                                                               {kManifestUrl + ".sig", velorin::kManifestLimit},
                                                               {kArchiveUrl, kArchive.size()},
                                                               {kArchiveUrl + ".sig", velorin::kManifestLimit}}));
    // The manifest and its signature share one time limit; the archive, which the user asked for, has none.
    EXPECT_EQ(host.fetchTimeLimits,
              (std::map<std::string, std::uint32_t>{{kManifestUrl, velorin::kManifestTimeLimit},
                                                    {kManifestUrl + ".sig", velorin::kManifestTimeLimit},
                                                    {kArchiveUrl, 0},
                                                    {kArchiveUrl + ".sig", 0}}));
    // Every pause answers messages; from the restart line to the start, 5 s, 2 s and 2 s.
    EXPECT_EQ(host.EventsLike("wait"), (Events{"wait 3000", "wait 5000", "wait 5000", "wait 2000", "wait 2000"}));
    EXPECT_EQ(host.eventTimes[host.IndexOf(startLine)] - host.eventTimes[host.IndexOf(kRestartFrench)], 9000u);
}

// A program renamed by its user (a second download of the same file) is
// updated like any other: the archive is inflated into its own new file,
// whatever name the archive stores, and that is the file handed over.
TEST_F(UpdateCheckTest, TheNewFileIsTheRunningProgramsOwnWhateverTheArchiveStores)
{
    for (const auto& [program, newFile] : testtables::NewProgramFiles()) {
        for (const std::optional<std::string>& stored :
             {std::optional<std::string>("Velorin.new"), std::optional<std::string>("Upgrade.exe"),
              std::optional<std::string>("..\\..\\evil.exe"), std::optional<std::string>()}) {
            SCOPED_TRACE(program + " storing " + stored.value_or("no name"));
            Reset();
            host.programFile = program;
            PublishTo(host, Serving(Archive(stored)));
            Run();
            EXPECT_EQ(host.inflatedTo, newFile);
            EXPECT_EQ(host.EventsLike("close"), Events{"close window"});
            EXPECT_EQ(host.EventsLike("box"), Events{});
            EXPECT_EQ(host.EventsLike("start").size(), 1u);
        }
    }
}

TEST_F(UpdateCheckTest, EnglishShowsEveryTextInEnglishButTheRestingCaptions)
{
    host.english = true;
    host.answerYes = false;
    Run();
    EXPECT_EQ(host.EventsLike("ask"), Events{"ask Update available! 1.0.0.0 -> 1.0.0.1"});
    EXPECT_EQ(host.question,
              "A new version of Velorin is available!\n\r\n\rChange in this new version:\n\r\n\rDownload fixed\n\rNew "
              "icon\n\r\n\r\n\r     \n\r\n\rDo you want to download this version now?");
    ExpectAtRest();

    Reset(true);
    Publish(Release{});
    Run();
    EXPECT_EQ(host.EventsLike("status -"),
              (Events{"status -Downloading latest version...", "status -Saving downloaded file...",
                      "status -Unzipping file...", "status -Restarting program..."}));
}

TEST_F(UpdateCheckTest, EachTextTakesTheLanguageInForceWhenItIsShown)
{
    // The user switches to English while the question is on screen.
    host.onEvent = [&](const std::string& e) {
        if (e == kAskFrench) host.english = true;
    };
    host.web.erase(kArchiveUrl);
    Run();
    EXPECT_EQ(host.EventsLike("status -"), Events{"status -Downloading latest version..."});
    ExpectEndedWith(kEnglishDownloadError);
}

// Nothing is written when what was downloaded is not the publisher's, not
// this release's, longer than signed, or would be saved under a name that is
// not the manifest's to give.
TEST_F(UpdateCheckTest, DownloadFailuresWriteNoArchive)
{
    using Manifest = std::function<void(Release&)>;
    using Server = std::function<void(FakeUpdateHost&)>;
    const struct {
        const char* what;
        Manifest manifest;
        Server server;
    } cases[] = {
        {"archive missing", nullptr, [](FakeUpdateHost& h) { h.web.erase(kArchiveUrl); }},
        {"no gz in the manifest", [](Release& r) { r.archiveAddress = ""; }, nullptr},
        {"archive signature missing", nullptr, [](FakeUpdateHost& h) { h.web.erase(kArchiveUrl + ".sig"); }},
        {"archive signature of other bytes", nullptr,
         [](FakeUpdateHost& h) {
             h.web[kArchiveUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kArchiveSigningLabel, "o");
         }},
        {"archive signed as a manifest", nullptr,
         [](FakeUpdateHost& h) {
             h.web[kArchiveUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kManifestSigningLabel, kArchive);
         }},
        // Another release's archive, signed and of the same size, is not the one the manifest names.
        {"archive of another release", [](Release& r) { r.archiveDigest = FakeUpdateHost::DigestText("another"); },
         nullptr},
        {"archive cut short", nullptr, [](FakeUpdateHost& h) { h.web[kArchiveUrl].pop_back(); }},
        // The transfer stops at the signed size: a longer body never comes whole.
        {"archive longer than signed", [](Release& r) { r.archiveSize = std::to_string(kArchive.size() - 1); },
         nullptr},
        {"signed size not a number", [](Release& r) { r.archiveSize = "12 345"; }, nullptr},
        {"signed size empty", [](Release& r) { r.archiveSize = ""; }, nullptr},
        {"signed size beyond any archive", [](Release& r) { r.archiveSize = "999999999999"; }, nullptr},
        {"nomgz climbs out of the folder", [](Release& r) { r.archiveName = "..\\x.gz"; }, nullptr},
        {"nomgz is a full path", [](Release& r) { r.archiveName = "C:\\Windows\\x.gz"; }, nullptr},
        {"nomgz with a slash", [](Release& r) { r.archiveName = "sub/x.gz"; }, nullptr},
        {"nomgz names the parent", [](Release& r) { r.archiveName = ".."; }, nullptr},
        {"nomgz empty", [](Release& r) { r.archiveName = ""; }, nullptr},
        {"nomgz not a gzip name", [](Release& r) { r.archiveName = "Velorin.zip"; }, nullptr},
        {"nomgz the settings", [](Release& r) { r.archiveName = "config.ini"; }, nullptr},
        {"nomgz the updater", [](Release& r) { r.archiveName = "Upgrade.exe"; }, nullptr},
        {"nomgz the program", [](Release& r) { r.archiveName = "VELORIN.EXE"; }, nullptr},
        {"nomgz the new program", [](Release& r) { r.archiveName = "Velorin.new"; }, nullptr},
        {"nomgz a picture of the Go", [](Release& r) { r.archiveName = "imagetemp.gz"; }, nullptr},
        {"nomgz a carried library", [](Release& r) { r.archiveName = "libeay32.dll"; }, nullptr},
    };
    for (const auto& c : cases) {
        for (bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", French"));
            Reset(english);
            Release release;
            if (c.manifest) c.manifest(release);
            Publish(release);
            if (c.server) c.server(host);
            Run();
            ExpectEndedWith(english ? kEnglishDownloadError : kFrenchDownloadError);
            EXPECT_EQ(host.files, (std::map<std::string, testing_fakes::FakeFile>{{kUpdater, "the carried updater"}}));
            EXPECT_EQ(host.EventsLike("write"), Events{"write updater"});
            EXPECT_TRUE(host.EventsLike("inflate").empty());
        }
    }
}

// The user may stop the archive's download: the check ends without a word,
// the updater it had written is removed, and the next start asks again.
TEST_F(UpdateCheckTest, StoppingTheArchivesDownloadEndsQuietlyAndTheNextStartAsksAgain)
{
    host.archiveStopped = true;
    Run();
    EXPECT_EQ(Tail(5),
              (Events{"fetch " + kArchiveUrl + " stopped by the user", "delete " + kUpdater, "give controls back",
                      "status Téléchargement de l'image en cours", "second Veuillez patienter!"}));
    EXPECT_TRUE(host.EventsLike("box").empty());
    EXPECT_TRUE(host.files.empty());
    ExpectAtRest();

    host.archiveStopped = false;
    host.events.clear();
    Run();
    EXPECT_EQ(host.EventsLike("ask").size(), 1u);
    EXPECT_EQ(host.events.back(), "close window");
}

// Whatever the manifest names the archive, it is saved under that name and
// removed once measured: no name of a release's choosing stays behind.
TEST_F(UpdateCheckTest, OtherGzipNamesAreSavedAsTheManifestNamesThemThenRemoved)
{
    for (const char* name : {"Velorin-1.0.0.1.gz", "release.GZ", "写真.gz"}) {
        SCOPED_TRACE(name);
        Reset();
        Release release;
        release.archiveName = name;
        Publish(release);
        Run();
        EXPECT_EQ(host.EventsLike("write " + kFolder + name), Events{"write " + kFolder + name});
        EXPECT_EQ(host.EventsLike("delete " + kFolder + name), Events{"delete " + kFolder + name});
        EXPECT_FALSE(host.Has(kFolder + name));
        EXPECT_EQ(host.EventsLike("start").size(), 1u);
    }
}

TEST_F(UpdateCheckTest, AnArchiveThatCannotBeWrittenIsADownloadError)
{
    host.unwritable.insert(kArchivePath);
    Run();
    ExpectEndedWith(kFrenchDownloadError);
    EXPECT_TRUE(host.EventsLike("inflate").empty());
}

TEST_F(UpdateCheckTest, AnUpdaterThatCannotBeWrittenEndsTheCheckBeforeAnyDownload)
{
    for (bool english : {false, true}) {
        Reset(english);
        host.updaterUnwritable = true;
        Publish(Release{});
        Run();
        ExpectEndedWith(english ? "box ERREUR, no icon: Can not save Upgrade.exe"
                                : "box ERREUR, no icon: Impossible de sauvegarder Upgrade.exe");
        EXPECT_EQ(host.EventsLike("fetch"), (Events{"fetch " + kManifestUrl, "fetch " + kManifestUrl + ".sig"}));
    }
}

TEST_F(UpdateCheckTest, AnArchiveOfTheWrongSizeShowsBothSizes)
{
    const std::string measured = std::to_string(kArchive.size());
    const std::string oneMore = std::to_string(kArchive.size() + 1);
    const struct {
        bool english;
        std::string declared;
        std::string message;
    } cases[] = {
        {false, oneMore,
         "box ERREUR, no icon: Erreur de téléchargement... \n\r\n\rTaille du fichier téléchargé: " + measured +
             "\n\rTaille du fichier affiché sur internet: " + oneMore + "\n\r\n\rVeuillez ré-essayer!"},
        {true, oneMore,
         "box ERREUR, no icon: Download error... \n\r\n\rSize of donloaded file: " + measured +
             "\n\rSize that this file is supposed to be: " + oneMore + "\n\r\n\rPlease try again!"},
        {true, "0" + measured,
         "box ERREUR, no icon: Download error... \n\r\n\rSize of donloaded file: " + measured +
             "\n\rSize that this file is supposed to be: 0" + measured + "\n\r\n\rPlease try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        Reset(c.english);
        Release release;
        release.archiveSize = c.declared;
        Publish(release);
        Run();
        ExpectEndedWith(c.message);
        // The updater stays for the main window's clean-up; the measured archive is gone.
        EXPECT_EQ(host.files, (std::map<std::string, testing_fakes::FakeFile>{{kUpdater, "the carried updater"}}));
        EXPECT_TRUE(host.EventsLike("inflate").empty());
    }
}

TEST_F(UpdateCheckTest, ANewFileOfTheWrongSizeOrMissingEndsTheCheck)
{
    const std::string measured = std::to_string(kInflated.size());
    const std::string oneLess = std::to_string(kInflated.size() - 1);
    const struct {
        const char* what;
        bool english;
        std::string declared;
        bool inflationWrites;
        Events waits;
        std::string message;
    } cases[] = {
        {"one byte off, French",
         false,
         oneLess,
         true,
         {"wait 3000", "wait 5000"},
         "box ERREUR, no icon: Erreur !\n\r\n\rLe fichier décompressé Velorin.new possède la taille:" + measured +
             "\n\rCe n'as pas la bonne taille!\n\r\n\rTaille du fichier affiché sur internet: " + oneLess +
             "\n\r\n\rVeuillez ré-essayer!"},
        {"one byte off, English",
         true,
         oneLess,
         true,
         {"wait 3000", "wait 5000"},
         "box ERREUR, no icon: Err0r !\n\r\n\rThe file Velorin.new have a size of:" + measured +
             "\n\rBut its not the correct size!!\n\r\n\rThe correct size for this file is: " + oneLess +
             "\n\r\n\rPlease try again!"},
        {"missing after one more wait",
         true,
         measured,
         false,
         {"wait 3000", "wait 5000", "wait 3000"},
         "box ERREUR, no icon: Err0r !\n\r\n\rThe file Velorin.new have a size of:0\n\rBut its not the correct "
         "size!!\n\r\n\rThe correct size for this file is: " +
             measured + "\n\r\n\rPlease try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.english);
        host.inflationWrites = c.inflationWrites;
        Release release;
        release.newFileSize = c.declared;
        Publish(release);
        Run();
        ExpectEndedWith(c.message);
        EXPECT_EQ(host.EventsLike("wait"), c.waits);
        EXPECT_TRUE(host.EventsLike("read back").empty());
    }
}

TEST_F(UpdateCheckTest, ANewFileThatComesLateGetsOneMoreWait)
{
    // The inflated file shows up only during the extra wait.
    host.inflationWrites = false;
    host.onEvent = [&](const std::string& e) {
        if (e == "wait 3000" && !host.EventsLike("inflate").empty()) host.files[kNewFile] = kInflated;
    };
    Run();
    const Events waits = host.EventsLike("wait");
    ASSERT_GE(waits.size(), 3u);
    EXPECT_EQ(Events(waits.begin(), waits.begin() + 3), (Events{"wait 3000", "wait 5000", "wait 3000"}));
    EXPECT_EQ(host.EventsLike("start").size(), 1u);
}

TEST_F(UpdateCheckTest, TheFileHandedOverMustBeWhatTheInflationWrote)
{
    // The file is replaced, with one of the same size, between the inflation and the reading back.
    host.onEvent = [&](const std::string& e) {
        if (e == "wait 5000") host.files[kNewFile] = std::string(kInflated.size(), 'x');
    };
    Run();
    EXPECT_EQ(host.EventsLike("read back"), Events{"read back " + kNewFile});
    EXPECT_TRUE(host.EventsLike(kRestartFrench).empty());
    ExpectEndedWith(kFrenchDownloadError);
}

TEST_F(UpdateCheckTest, AnUpdaterGoneAtTheHandOverEndsTheProgramAfterTheFrenchMessage)
{
    const struct {
        const char* what;
        std::string removedAt;
    } cases[] = {
        {"during the pauses", "status -Re"},  // the restart line in either language
        {"just before the start", "wait 2000"},
    };
    for (const auto& c : cases) {
        for (bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", French"));
            Reset(english);
            Publish(Release{});
            host.onEvent = [&](const std::string& e) {
                if (e.rfind(c.removedAt, 0) == 0) host.files.erase(kUpdater);
            };
            EXPECT_THROW(Run(), ProgramEnded);
            EXPECT_EQ(host.EventsLike("box"), Events{kUpdaterMissing});
            EXPECT_TRUE(Before(kUpdaterMissing, "end program"));
            EXPECT_TRUE(host.EventsLike("start").empty());
            EXPECT_TRUE(host.EventsLike("close").empty());
            EXPECT_TRUE(host.Has(kNewFile));
        }
    }
}

TEST_F(UpdateCheckTest, ClosingDuringAnyWaitLeavesQuietly)
{
    const std::string waits[] = {
        "fetch " + kManifestUrl,
        kAskFrench,
        "fetch " + kArchiveUrl,
        "wait 3000",
        "inflate to " + kNewFile,
        "wait 5000",
        "wait 2000",
    };
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait);
        Reset();
        Publish(Release{});
        host.onEvent = [&](const std::string& e) {
            if (e == wait) throw ui::Abandoned{};
        };
        EXPECT_THROW(Run(), ui::Abandoned);
        EXPECT_TRUE(host.EventsLike("box").empty());
        EXPECT_TRUE(host.EventsLike("start").empty());
    }
}

// An error of the inflation (a file that cannot be written) reaches the
// window's standard error box; the window is given back first, so it stays
// usable after the box.
TEST_F(UpdateCheckTest, AnErrorFromTheInflationGivesTheWindowBackAndReachesTheErrorBox)
{
    host.onEvent = [&](const std::string& e) {
        if (e == "inflate to " + kNewFile) throw ui::Error("Cannot create file \"" + kNewFile + "\". Access is denied");
    };
    EXPECT_THROW(Run(), ui::Error);
    EXPECT_EQ(Tail(3), (Events{"give controls back", "status Téléchargement de l'image en cours",
                               "second Veuillez patienter!"}));
    ExpectAtRest();
}

// The Go and the check share the window's thread and their waits nest as
// the window's do: when the check finds a Go holding the controls at its
// question, that Go began first and the check runs inside one of its waits,
// so nothing the check does or waits for can end it. The fake's flag stays
// as it is for the whole run, as the real one does: the check neither waits
// for the Go nor touches its controls and panel, and comes back once the Go
// has given the controls back, to ask its question then.
TEST_F(UpdateCheckTest, AGoBeneathTheCheckKeepsItsControlsAndTheCheckComesBackAfterIt)
{
    host.retrievalHolds = true;
    host.answerYes = false;
    Run();
    EXPECT_EQ(host.events.back(), "check again once the controls are free");
    EXPECT_TRUE(host.EventsLike("ask").empty());
    EXPECT_TRUE(host.EventsLike("take").empty());
    EXPECT_TRUE(host.EventsLike("wait").empty());
    // The busy panel was the Go's when the check began: its lines stayed as they were.
    EXPECT_EQ(host.IndexOf("status "), host.events.size());

    host.retrievalHolds = false;
    host.events.clear();
    Run();
    EXPECT_TRUE(Before("take controls", kAskFrench));
    ExpectAtRest();

    // Up to date while the Go runs: nothing of the window is touched.
    Reset();
    Release same;
    same.version = "1.0.0.0";
    Publish(same);
    host.retrievalHolds = true;
    Run();
    EXPECT_TRUE(host.EventsLike("status").empty());
    EXPECT_TRUE(host.EventsLike("panel").empty());
    EXPECT_TRUE(host.EventsLike("take").empty());
}

// The hand-over on its own, from a complete new file to the updater's start.
TEST(HandOverToUpdater, StartsWhatIsThereAndClosesTheWindow)
{
    const std::string updaterLine =
        "start \"C:\\Program Files\\Velorin\\Upgrade.exe\" 172212 \"C:\\Program Files\\Velorin\\Velorin.exe\"";
    const struct {
        const char* what;
        std::function<void(FakeUpdateHost&, const std::string&)> duringHandOver;
        bool handedOver;
        Events ending;
    } cases[] = {
        {"ready", nullptr, true, {updaterLine, "close window"}},
        // Gone in the last two seconds: nothing is started, and the window closes all the same.
        {"new file gone before the start",
         [](FakeUpdateHost& h, const std::string& e) {
             if (e == "wait 2000") h.files.erase(kNewFile);
         },
         true,
         {"wait 2000", "close window"}},
        // A start the system refuses leaves the window open: closing it would
        // end the program with nothing to bring it back.
        {"updater refused by the system",
         [](FakeUpdateHost& h, const std::string&) { h.startError = 5; },
         false,
         {"wait 2000", updaterLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUpdateHost host;
        host.files = {{kNewFile, "new"}, {kUpdater, "u"}};
        if (c.duringHandOver) host.onEvent = [&](const std::string& e) { c.duringHandOver(host, e); };
        EXPECT_EQ(velorin::HandOverToUpdater(host.Hosts()), c.handedOver);
        EXPECT_EQ(Events(host.events.end() - long(c.ending.size()), host.events.end()), c.ending);
    }
}

TEST(HandOverToUpdater, AMissingUpdaterEndsTheProgramWithItsFrenchMessage)
{
    FakeUpdateHost host;
    host.english = true;
    host.files = {{kNewFile, "new"}};
    EXPECT_THROW(velorin::HandOverToUpdater(host.Hosts()), ProgramEnded);
    EXPECT_EQ(Events(host.events.end() - 2, host.events.end()), (Events{kUpdaterMissing, "end program"}));
    EXPECT_TRUE(host.EventsLike("start").empty());
}

}  // namespace

// The update check from the manifest to the hand-over, on a fake window,
// folder, web and clock: what the user sees, what lands in the folder, what
// is started, and how each failure ends; the question's composition and the
// updater's command line as the main program builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main/update/HandOver.h"
#include "main/update/UpdateCheck.h"
#include "main/update/UpdateTexts.h"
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
const std::string kManifestMissing = "box Erreur, error icon: Fichier de version non trouv\xE9 sur le web";
const std::string kUpdaterMissing = "box Error, error icon: L'application Upgrade.exe n'a pas \xE9t\xE9 trouv\xE9!";
const std::string kRestartFrench = "status -Redémarrage du programme...";

const Events kReset = {"panel hidden",
                       "status Téléchargement de l'image en cours",
                       "second Veuillez patienter!",
                       "enable EraseButton",
                       "enable LanguageBox",
                       "enable AddressEdit"};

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
               "\r\nFRraison=Correction_du_téléchargement\r\nFRraison2=Nouvelle_icône\r\nFRraison3="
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

void PublishTo(FakeUpdateHost& host, const Release& release)
{
    const std::string manifest = release.ManifestText();
    host.web[kManifestUrl] = manifest;
    host.web[kManifestUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kManifestSigningLabel, manifest);
    host.web[kArchiveUrl] = release.archive;
    host.web[kArchiveUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kArchiveSigningLabel, release.archive);
}

const std::string kAskFrench = "ask Mise à jour disponible! 1.0.0.0 -> 1.0.0.1";

Events Without(const Events& events, const std::string& leftOut)
{
    Events kept;
    std::copy_if(events.begin(), events.end(), std::back_inserter(kept),
                 [&](const std::string& e) { return e != leftOut; });
    return kept;
}

Events Joined(Events first, const Events& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(UpdateTexts, TheQuestionKeepsEmptyChangeLinesInTheirPlaces)
{
    const std::array<std::string, 5> lines{"Un", "", "Trois", "", ""};
    EXPECT_EQ(velorin::UpdateQuestion(false, lines),
              "Une mise \xE0 jour de Velorin est disponible!\n\r\n\rChangements apport\xE9s dans cette nouvelle "
              "version:\n\r\n\rUn\n\r\n\rTrois\n\r\n\r     \n\r\n\rVoulez-vous t\xE9l\xE9"
              "charger cette version "
              "maintenant?");
    EXPECT_EQ(velorin::UpdateQuestion(true, {}),
              "A new version of Velorin is available!\n\r\n\rChange in this new version:\n\r\n\r\n\r\n\r\n\r\n\r"
              "     \n\r\n\rDo you want to download this version now?");
}

TEST(HandOverCommandLine, QuotesBothPathsAndPassesTheProgramsOwnArgumentsOn)
{
    const struct {
        const char* what;
        std::string folder;
        std::uint64_t window;
        std::string program;
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {"no arguments",
         "C:\\Velorin\\",
         4242,
         "C:\\Velorin\\Velorin.exe",
         {},
         "\"C:\\Velorin\\Upgrade.exe\" 4242 \"C:\\Velorin\\Velorin.exe\""},
        {"blanks in the folder",
         "C:\\Program Files\\My Tools\\",
         0,
         "C:\\Program Files\\My Tools\\Velorin.exe",
         {},
         "\"C:\\Program Files\\My Tools\\Upgrade.exe\" 0 \"C:\\Program Files\\My Tools\\Velorin.exe\""},
        {"arguments as received, quotes not put back",
         "C:\\V\\",
         65538,
         "C:\\V\\Velorin.exe",
         {"-a", "b c", "", "d\"e"},
         "\"C:\\V\\Upgrade.exe\" 65538 \"C:\\V\\Velorin.exe\" -a b c  d\"e"},
        {"a 64-bit handle, unsigned",
         "C:\\V\\",
         18446744073709551615u,
         "C:\\V\\Velorin.exe",
         {},
         "\"C:\\V\\Upgrade.exe\" 18446744073709551615 \"C:\\V\\Velorin.exe\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velorin::UpdaterCommandLine(c.folder, c.window, c.program, c.arguments), c.expected) << c.what;
}

TEST(HandOverCommandLine, TheNewProgramFileReplacesTheLastFourCharacters)
{
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        {"C:\\dir\\Velorin.exe", "C:\\dir\\Velorin.new"},
        {"C:\\a b\\VELORIN.EXE", "C:\\a b\\VELORIN.new"},
        {"C:\\dir\\Velorin2.exe", "C:\\dir\\Velorin2.new"},
        {"C:\\dir\\Velorin.bin", "C:\\dir\\Velorin.new"},
        {"x.exe", "x.new"},
        {"a.ex", "a.ex"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(velorin::NewProgramFileOf(c.program), c.expected) << c.program;
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override { Publish(Release{}); }

    void Publish(const Release& release) { PublishTo(host, release); }
    void Run() { velorin::RunUpdateCheck(host, kServer); }

    // The last events of the transcript, the message handling left out.
    Events Tail(size_t count) const
    {
        const Events shown = Without(host.events, "messages");
        return Events(shown.end() - std::min(count, shown.size()), shown.end());
    }
    void ExpectAtRest() const
    {
        EXPECT_FALSE(host.panelShown);
        EXPECT_EQ(host.statusLine,
                  "T\xE9l\xE9"
                  "chargement de l'image en cours");
        EXPECT_EQ(host.secondLine, "Veuillez patienter!");
        for (const auto& [control, on] : host.enabled) EXPECT_TRUE(on) << int(control);
    }
    // The check ended with `message` and the reset, with nothing started.
    void ExpectEndedWith(const std::string& message) const
    {
        EXPECT_EQ(Tail(7), Joined({message}, kReset));
        EXPECT_TRUE(host.EventsLike("start").empty());
        EXPECT_TRUE(host.EventsLike("close").empty());
        ExpectAtRest();
    }

    FakeUpdateHost host;
};

TEST_F(UpdateCheckTest, UpToDateShowsNothingAndLeavesTheControlsAlone)
{
    // The same version, an older one (a release replayed from the past), and
    // versions that are not four numbers are not offered.
    const struct {
        const char* version;
        bool english;
    } cases[] = {
        {"1.0.0.0", false}, {"1.0.0.0", true}, {"1.0", false},      {"0.9.9.9", true},
        {"0.99999", false}, {"", true},        {"1.0.0.1 ", false}, {"1.0.0.0.1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + (c.english ? ", English" : ", French"));
        host = FakeUpdateHost{};
        host.english = c.english;
        Release same;
        same.version = c.version;
        Publish(same);
        Run();
        EXPECT_EQ(host.events, Joined({"messages", "status ", "second ", "fetch " + kManifestUrl, "messages",
                                       "fetch " + kManifestUrl + ".sig", "signature good"},
                                      kReset));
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
            host = FakeUpdateHost{};
            host.english = english;
            Publish(Release{});
            c.spoil(host);
            Run();
            // Nothing disabled or enabled, nothing asked: the manifest was never read.
            EXPECT_EQ(Tail(4), (Events{kManifestMissing, "panel hidden", "status Téléchargement de l'image en cours",
                                       "second Veuillez patienter!"}));
            EXPECT_TRUE(host.EventsLike("enable").empty());
            EXPECT_TRUE(host.EventsLike("disable").empty());
            EXPECT_TRUE(host.EventsLike("ask").empty());
            EXPECT_TRUE(host.files.empty());
            ExpectAtRest();
        }
    }
}

TEST_F(UpdateCheckTest, WithoutAnUpdateServerNothingIsAskedOrShown)
{
    velorin::RunUpdateCheck(host, "");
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
        host = FakeUpdateHost{};
        host.answerYes = false;
        Publish(Release{});
        host.fetchDurations = {{kManifestUrl, c.manifestTakes}, {kManifestUrl + ".sig", c.signatureTakes}};
        Run();
        EXPECT_EQ(host.EventsLike("ask").size(), c.asked ? 1u : 0u);
        EXPECT_EQ(host.EventsLike("box"), c.asked ? Events{} : Events{kManifestMissing});
        EXPECT_LE(host.now, velorin::kManifestTimeLimit);
    }
}

TEST_F(UpdateCheckTest, AnsweringNoWritesNothingAndEnablesTheControlsAgain)
{
    host.answerYes = false;
    Run();
    EXPECT_EQ(Tail(10),
              Joined({"disable EraseButton", "disable LanguageBox", "disable AddressEdit", kAskFrench}, kReset));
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
    const Events expected = Joined(
        {
            "messages",
            "status ",
            "second ",
            "fetch " + kManifestUrl,
            "messages",
            "fetch " + kManifestUrl + ".sig",
            "signature good",
            "disable EraseButton",
            "disable LanguageBox",
            "disable AddressEdit",
            kAskFrench,
            "clear picture fields",
            "panel shown",
            "status -Téléchargement de la dernière version...",
            "messages",
            // The updater is written out before anything is downloaded.
            "write updater",
            "fetch " + kArchiveUrl,
            "fetch " + kArchiveUrl + ".sig",
            // The archive reaches the disk only once its signature has passed.
            "signature good",
            "status -Sauvegarde du fichier téléchargé...",
            "write " + kArchivePath,
            "delay 3000",
            "status -Décompression du fichier téléchargé...",
            "decompress " + kArchivePath,
            "delay 5000",
            "verify " + kNewFile,
            kRestartFrench,
            "messages",
            "delay 5000",
            "messages",
            "sleep 2000",
            "delay 2000",
            startLine,
            "close window",
        },
        kReset);
    EXPECT_EQ(host.events, expected);
    EXPECT_EQ(host.question,
              "Une mise à jour de Velorin est disponible!\n\r\n\rChangements apportés dans cette nouvelle version:"
              "\n\r\n\rCorrection du téléchargement\n\rNouvelle icône\n\r\n\r\n\r     \n\r\n\rVoulez-vous "
              "télécharger cette version maintenant?");
    EXPECT_EQ(host.files, (std::map<std::string, std::string>{
                              {kUpdater, "the carried updater"}, {kArchivePath, kArchive}, {kNewFile, kInflated}}));
    EXPECT_EQ(host.decompressedTo, kNewFile);
    EXPECT_EQ(host.fetchLimits, (std::map<std::string, size_t>{{kManifestUrl, velorin::kManifestLimit},
                                                               {kManifestUrl + ".sig", velorin::kManifestLimit},
                                                               {kArchiveUrl, velorin::kArchiveLimit},
                                                               {kArchiveUrl + ".sig", velorin::kManifestLimit}}));
    // The manifest and its signature share one time limit; the archive, which the user asked for, has none.
    EXPECT_EQ(host.fetchTimeLimits,
              (std::map<std::string, std::uint32_t>{{kManifestUrl, velorin::kManifestTimeLimit},
                                                    {kManifestUrl + ".sig", velorin::kManifestTimeLimit},
                                                    {kArchiveUrl, 0},
                                                    {kArchiveUrl + ".sig", 0}}));
    // Just over 5 s with messages, 2 s asleep, just over 2 s with messages.
    const size_t restart = host.IndexOf(kRestartFrench);
    const size_t start = host.IndexOf(startLine);
    EXPECT_EQ(host.eventTimes[start] - host.eventTimes[restart], 9002u);
    ExpectAtRest();
}

TEST_F(UpdateCheckTest, EnglishShowsEveryTextInEnglishButTheRestingCaptions)
{
    host.english = true;
    Run();
    EXPECT_EQ(host.EventsLike("ask"), Events{"ask Update available! 1.0.0.0 -> 1.0.0.1"});
    EXPECT_EQ(host.question,
              "A new version of Velorin is available!\n\r\n\rChange in this new version:\n\r\n\rDownload fixed\n\rNew "
              "icon\n\r\n\r\n\r     \n\r\n\rDo you want to download this version now?");
    EXPECT_EQ(host.EventsLike("status"),
              (Events{"status ", "status -Downloading latest version...", "status -Saving downloaded file...",
                      "status -Unzipping file...", "status -Restarting program...",
                      "status Téléchargement de l'image en cours"}));
    EXPECT_EQ(host.EventsLike("start").size(), 1u);
    ExpectAtRest();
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

TEST_F(UpdateCheckTest, DownloadFailuresWriteNoArchive)
{
    using Manifest = std::function<void(Release&)>;
    using Server = std::function<void(FakeUpdateHost&)>;
    const struct {
        const char* what;
        Manifest manifest;
        Server server;
        bool english;
    } cases[] = {
        {"archive missing", nullptr, [](FakeUpdateHost& h) { h.web.erase(kArchiveUrl); }, false},
        {"no gz in the manifest", [](Release& r) { r.archiveAddress = ""; }, nullptr, true},
        {"archive signature missing", nullptr, [](FakeUpdateHost& h) { h.web.erase(kArchiveUrl + ".sig"); }, false},
        {"archive signature of other bytes", nullptr,
         [](FakeUpdateHost& h) {
             h.web[kArchiveUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kArchiveSigningLabel, "o");
         },
         true},
        {"archive signed as a manifest", nullptr,
         [](FakeUpdateHost& h) {
             h.web[kArchiveUrl + ".sig"] = FakeUpdateHost::Sign(velorin::kManifestSigningLabel, kArchive);
         },
         false},
        // Another release's archive, signed and of the same size, is not the one the manifest names.
        {"archive of another release", [](Release& r) { r.archiveDigest = FakeUpdateHost::DigestText("another"); },
         nullptr, true},
        // The archive decompresses to the file that the updater installs, and to nothing else.
        {"archive stores Upgrade.exe", [](Release& r) { r = Serving(Archive("Upgrade.exe")); }, nullptr, false},
        {"archive stores a path out of the folder", [](Release& r) { r = Serving(Archive("..\\..\\evil.exe")); },
         nullptr, true},
        {"archive stores no name", [](Release& r) { r = Serving(Archive(std::nullopt)); }, nullptr, false},
        {"nomnew names another file", [](Release& r) { r.newFileName = "Other.new"; }, nullptr, false},
        // A renamed program installs its own ".new", which the archive does not produce.
        {"program renamed", nullptr, [](FakeUpdateHost& h) { h.programFile = kFolder + "Velorin2.exe"; }, true},
        {"archive cut short", nullptr, [](FakeUpdateHost& h) { h.web[kArchiveUrl].pop_back(); }, false},
        {"nomgz climbs out of the folder", [](Release& r) { r.archiveName = "..\\x.gz"; }, nullptr, false},
        {"nomgz is a full path", [](Release& r) { r.archiveName = "C:\\Windows\\x.gz"; }, nullptr, true},
        {"nomgz with a slash", [](Release& r) { r.archiveName = "sub/x.gz"; }, nullptr, false},
        {"nomgz names the parent", [](Release& r) { r.archiveName = ".."; }, nullptr, false},
        {"nomgz empty", [](Release& r) { r.archiveName = ""; }, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeUpdateHost{};
        host.english = c.english;
        Release release;
        if (c.manifest) c.manifest(release);
        Publish(release);
        if (c.server) c.server(host);
        Run();
        ExpectEndedWith(c.english ? kEnglishDownloadError : kFrenchDownloadError);
        EXPECT_EQ(host.files, (std::map<std::string, std::string>{{kUpdater, "the carried updater"}}));
        EXPECT_EQ(host.EventsLike("write"), Events{"write updater"});
        EXPECT_TRUE(host.EventsLike("decompress").empty());
    }
}

TEST_F(UpdateCheckTest, AnArchiveThatCannotBeWrittenIsADownloadError)
{
    host.unwritable.insert(kArchivePath);
    Run();
    ExpectEndedWith(kFrenchDownloadError);
    EXPECT_TRUE(host.EventsLike("decompress").empty());
}

TEST_F(UpdateCheckTest, AnUpdaterThatCannotBeWrittenEndsTheCheckBeforeAnyDownload)
{
    for (bool english : {false, true}) {
        host = FakeUpdateHost{};
        host.english = english;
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
         "box ERREUR, no icon: Erreur de t\xE9l\xE9"
         "chargement... \n\r\n\rTaille du fichier t\xE9l\xE9"
         "charg\xE9: " +
             measured + "\n\rTaille du fichier affich\xE9 sur internet: " + oneMore +
             "\n\r\n\rVeuillez r\xE9-essayer!"},
        {true, oneMore,
         "box ERREUR, no icon: Download error... \n\r\n\rSize of donloaded file: " + measured +
             "\n\rSize that this file is supposed to be: " + oneMore + "\n\r\n\rPlease try again!"},
        {true, "0" + measured,
         "box ERREUR, no icon: Download error... \n\r\n\rSize of donloaded file: " + measured +
             "\n\rSize that this file is supposed to be: 0" + measured + "\n\r\n\rPlease try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        host = FakeUpdateHost{};
        host.english = c.english;
        Release release;
        release.archiveSize = c.declared;
        Publish(release);
        Run();
        ExpectEndedWith(c.message);
        // Both files stay for the main window's clean-up.
        EXPECT_EQ(host.files,
                  (std::map<std::string, std::string>{{kUpdater, "the carried updater"}, {kArchivePath, kArchive}}));
        EXPECT_TRUE(host.EventsLike("decompress").empty());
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
        bool decompressWrites;
        Events waits;
        std::string message;
    } cases[] = {
        {"one byte off, French",
         false,
         oneLess,
         true,
         {"delay 3000", "delay 5000"},
         "box ERREUR, no icon: Erreur !\n\r\n\rLe fichier d\xE9"
         "compress\xE9 Velorin.new poss\xE8"
         "de la taille:" +
             measured + "\n\rCe n'as pas la bonne taille!\n\r\n\rTaille du fichier affich\xE9 sur internet: " +
             oneLess + "\n\r\n\rVeuillez r\xE9-essayer!"},
        {"one byte off, English",
         true,
         oneLess,
         true,
         {"delay 3000", "delay 5000"},
         "box ERREUR, no icon: Err0r !\n\r\n\rThe file Velorin.new have a size of:" + measured +
             "\n\rBut its not the correct size!!\n\r\n\rThe correct size for this file is: " + oneLess +
             "\n\r\n\rPlease try again!"},
        {"missing after one more wait",
         true,
         measured,
         false,
         {"delay 3000", "delay 5000", "delay 3000"},
         "box ERREUR, no icon: Err0r !\n\r\n\rThe file Velorin.new have a size of:0\n\rBut its not the correct "
         "size!!\n\r\n\rThe correct size for this file is: " +
             measured + "\n\r\n\rPlease try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeUpdateHost{};
        host.english = c.english;
        host.decompressWrites = c.decompressWrites;
        Release release;
        release.newFileSize = c.declared;
        Publish(release);
        Run();
        ExpectEndedWith(c.message);
        EXPECT_EQ(host.EventsLike("delay"), c.waits);
        EXPECT_TRUE(host.EventsLike("verify").empty());
    }
}

TEST_F(UpdateCheckTest, ANewFileThatComesLateGetsOneMoreWait)
{
    // The decompressed file shows up only during the extra wait.
    host.decompressWrites = false;
    bool decompressed = false;
    host.onEvent = [&](const std::string& e) {
        if (e == "decompress " + kArchivePath) decompressed = true;
        if (e == "delay 3000" && decompressed) host.files[kNewFile] = kInflated;
    };
    Run();
    const Events waits = host.EventsLike("delay");
    ASSERT_GE(waits.size(), 3u);
    EXPECT_EQ(Events(waits.begin(), waits.begin() + 3), (Events{"delay 3000", "delay 5000", "delay 3000"}));
    EXPECT_EQ(host.EventsLike("start").size(), 1u);
}

TEST_F(UpdateCheckTest, TheFileHandedOverMustBeTheSignedArchivesContent)
{
    // The file is replaced, with one of the same size, between the decompression and the check.
    host.onEvent = [&](const std::string& e) {
        if (e == "delay 5000") host.files[kNewFile] = std::string(kInflated.size(), 'x');
    };
    Run();
    EXPECT_EQ(host.EventsLike("verify"), Events{"verify " + kNewFile});
    EXPECT_TRUE(host.EventsLike(kRestartFrench).empty());
    ExpectEndedWith(kFrenchDownloadError);
}

TEST_F(UpdateCheckTest, AnUpdaterGoneAtTheHandOverEndsTheProgramAfterTheFrenchMessage)
{
    const struct {
        const char* what;
        std::string removedAt;
    } cases[] = {
        {"before the readiness check", "status -Re"},  // the restart line in either language
        {"before the start", "delay 2000"},
    };
    for (const auto& c : cases) {
        for (bool english : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (english ? ", English" : ", French"));
            host = FakeUpdateHost{};
            Publish(Release{});
            host.onEvent = [&](const std::string& e) {
                if (e.rfind(c.removedAt, 0) == 0) host.files.erase(kUpdater);
            };
            host.english = english;
            EXPECT_THROW(Run(), ProgramEnded);
            EXPECT_EQ(Tail(2), (Events{kUpdaterMissing, "end program"}));
            EXPECT_TRUE(host.EventsLike("start").empty());
            EXPECT_TRUE(host.EventsLike("close").empty());
            EXPECT_TRUE(host.Has(kNewFile));
        }
    }
}

TEST_F(UpdateCheckTest, TheReadinessWaitGivesUpAfterAMinute)
{
    const struct {
        const char* what;
        std::function<void(FakeUpdateHost&, const std::string&)> duringHandOver;
    } cases[] = {
        {"new file removed", [](FakeUpdateHost& h, const std::string&) { h.files.erase(kNewFile); }},
        {"new file emptied", [](FakeUpdateHost& h, const std::string&) { h.files[kNewFile].clear(); }},
        {"new file keeps growing",
         [](FakeUpdateHost& h, const std::string& e) {
             if (e.rfind("delay", 0) == 0) h.files[kNewFile] += 'x';
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host = FakeUpdateHost{};
        Publish(Release{});
        bool handingOver = false;
        host.onEvent = [&](const std::string& e) {
            if (e == kRestartFrench) handingOver = true;
            if (handingOver) c.duringHandOver(host, e);
        };
        Run();
        ExpectEndedWith(kFrenchDownloadError);
        const size_t restart = host.IndexOf(kRestartFrench);
        const size_t gaveUp = host.IndexOf(kFrenchDownloadError);
        const std::uint32_t waited = host.eventTimes[gaveUp] - host.eventTimes[restart];
        EXPECT_GE(waited, velorin::kReadinessBound);
        EXPECT_LT(waited, velorin::kReadinessBound + 7200) << "no more than one more check after the bound";
    }
}

TEST_F(UpdateCheckTest, ClosingDuringAnyWaitLeavesQuietly)
{
    const std::string waits[] = {
        "fetch " + kManifestUrl,      kAskFrench,   "fetch " + kArchiveUrl, "delay 3000",
        "decompress " + kArchivePath, "delay 5000", "delay 2000",
    };
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait);
        host = FakeUpdateHost{};
        Publish(Release{});
        host.onEvent = [&](const std::string& e) {
            if (e == wait) throw ui::Abandoned{};
        };
        EXPECT_THROW(Run(), ui::Abandoned);
        EXPECT_EQ(host.events.back(), wait) << "nothing shown or done after the wait";
        EXPECT_TRUE(host.EventsLike("box").empty());
    }
}

TEST_F(UpdateCheckTest, AnErrorFromTheDecompressionOnReachesTheWindowWithThePanelShown)
{
    host.onEvent = [&](const std::string& e) {
        if (e == "decompress " + kArchivePath) throw ui::Error("The file is not a gzip file");
    };
    EXPECT_THROW(Run(), ui::Error);
    EXPECT_EQ(host.events.back(), "decompress " + kArchivePath);
    EXPECT_TRUE(host.panelShown);
    EXPECT_FALSE(host.enabled[velorin::CheckControl::EraseButton]);
    EXPECT_FALSE(host.enabled[velorin::CheckControl::LanguageBox]);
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
        Events ending;  // without the message handling
    } cases[] = {
        {"ready", nullptr, true, {"sleep 2000", "delay 2000", updaterLine, "close window"}},
        // Gone in the last two seconds: nothing is started, and the window closes all the same.
        {"new file gone before the start",
         [](FakeUpdateHost& h, const std::string& e) {
             if (e == "delay 2000") h.files.erase(kNewFile);
         },
         true,
         {"sleep 2000", "delay 2000", "close window"}},
        {"new file empty",
         [](FakeUpdateHost& h, const std::string&) { h.files[kNewFile].clear(); },
         false,
         {"delay 100"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUpdateHost host;
        host.files = {{kNewFile, "new"}, {kUpdater, "u"}};
        if (c.duringHandOver) host.onEvent = [&](const std::string& e) { c.duringHandOver(host, e); };
        EXPECT_EQ(velorin::HandOverToUpdater(host), c.handedOver);
        const Events shown = Without(host.events, "messages");
        EXPECT_EQ(Events(shown.end() - long(c.ending.size()), shown.end()), c.ending);
    }
}

TEST(HandOverToUpdater, AMissingUpdaterEndsTheProgramWithItsFrenchMessage)
{
    FakeUpdateHost host;
    host.english = true;
    host.files = {{kNewFile, "new"}};
    EXPECT_THROW(velorin::HandOverToUpdater(host), ProgramEnded);
    EXPECT_EQ(Events(host.events.end() - 2, host.events.end()), (Events{kUpdaterMissing, "end program"}));
    EXPECT_TRUE(host.EventsLike("start").empty());
}

}  // namespace

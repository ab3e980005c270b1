#include "main/update/UpdateCheck.h"

#include <exception>
#include <optional>

#include "main/AsciiText.h"
#include "main/OwnFiles.h"
#include "main/Paths.h"
#include "main/update/HandOver.h"
#include "main/update/Manifest.h"
#include "main/update/UpdateTexts.h"

namespace velorin {

namespace {

constexpr std::uint32_t kAfterSaveWait = 3000;        // ms
constexpr std::uint32_t kAfterDecompressWait = 5000;  // ms
constexpr std::uint32_t kLateNewFileWait = 3000;      // ms, once

void ShowError(const UpdateHosts& hosts, const std::string& text)
{
    hosts.system.ShowBox({text, kErrorCaption});
}

void SetRestingLines(const UpdateHosts& hosts)
{
    hosts.window.SetStatusLine(kRestingStatusLine);
    hosts.window.SetSecondLine(kRestingSecondLine);
}

// The busy panel hidden with its lines at rest, unless a Go or a drop holds
// it: its panel is its own then.
void PanelAtRest(const UpdateHosts& hosts)
{
    if (hosts.window.RetrievalHoldsControls()) return;
    hosts.window.HideBusyPanel();
    SetRestingLines(hosts);
}

// The controls, held by the check from the question on, given back on every
// way out (an error of the decompression included, which the window then
// shows) but the hand-over, after which the window is closing.
class HeldControls {
public:
    explicit HeldControls(const UpdateHosts& hosts) : hosts_(hosts) {}
    ~HeldControls()
    {
        if (handedOver_) return;
        hosts_.window.GiveControlsBack();
        SetRestingLines(hosts_);
    }
    HeldControls(const HeldControls&) = delete;
    HeldControls& operator=(const HeldControls&) = delete;

    void HandedOver() { handedOver_ = true; }

private:
    const UpdateHosts& hosts_;
    bool handedOver_ = false;
};

// The manifest, only once the publisher's signature of it has been checked
// and only when it names its archive by digest: a manifest that cannot be
// had, one that is not the publisher's and one that does not bind its
// archive are the same failure, and nothing unsigned is ever parsed.
std::optional<Manifest> FetchSignedManifest(const UpdateHosts& hosts, const std::string& updateHost)
{
    const std::string address = ManifestAddress(updateHost);
    const std::uint32_t started = hosts.system.TickCount();
    std::string body;
    if (!hosts.source.Fetch(address, kManifestLimit, body, kManifestTimeLimit)) return std::nullopt;
    hosts.system.ProcessMessages();
    const std::uint32_t spent = hosts.system.TickCount() - started;
    if (spent >= kManifestTimeLimit) return std::nullopt;
    std::string signature;
    if (!hosts.source.Fetch(address + ".sig", kManifestLimit, signature, kManifestTimeLimit - spent))
        return std::nullopt;
    if (!hosts.source.VerifySignature(kManifestSigningLabel, body, signature)) return std::nullopt;
    Manifest manifest = ReadManifest(body, hosts.window.English());
    if (!IsSha256Text(manifest.archiveDigest)) return std::nullopt;
    return manifest;
}

enum class Download { Saved, Failed, WrongSize, Stopped };

// The archive and its signature are held in memory until the signature has
// passed and the archive is the very one the signed manifest names; only
// then is anything written, and only under a name the manifest may give it,
// for as long as it takes to measure it.
// The transfer reads no more than the signed size; the user may stop it.
// A wrong size on disk shows its own message here.
Download DownloadArchive(const UpdateHosts& hosts, const Manifest& manifest, std::string& archive)
{
    const std::string programFile = hosts.program.ProgramFile();
    if (!IsArchiveName(manifest.archiveName, programFile)) return Download::Failed;
    const std::optional<std::uint64_t> signedSize = ParseSize(manifest.archiveSize);
    if (!signedSize || *signedSize > kArchiveLimit) return Download::Failed;
    switch (hosts.source.FetchArchive(manifest.archiveAddress, size_t(*signedSize), archive)) {
        case ui::WorkEnd::Cancelled:
            return Download::Stopped;
        case ui::WorkEnd::Failed:
            return Download::Failed;
        case ui::WorkEnd::Done:
            break;
    }
    std::string signature;
    if (!hosts.source.Fetch(manifest.archiveAddress + ".sig", kManifestLimit, signature, 0)) return Download::Failed;
    if (!hosts.source.VerifySignature(kArchiveSigningLabel, archive, signature)) return Download::Failed;
    // Another release's archive, however well signed, is not this one.
    if (!DigestMatches(hosts.source.Sha256(archive), manifest.archiveDigest)) return Download::Failed;

    hosts.window.SetStatusLine(kStatusSaving.In(hosts.window.English()));
    const std::string path = FolderOf(programFile) + manifest.archiveName;
    hosts.system.WriteFile(path, archive);
    hosts.system.Wait(kAfterSaveWait);
    const std::int64_t saved = std::int64_t(hosts.system.FileSize(path).value_or(0));
    // The saved archive serves only to be measured: what is inflated is the
    // verified archive in memory. It goes now, whatever name the manifest
    // gave it, so that no name of a release's choosing stays in the folder.
    hosts.system.RemoveFile(path);
    if (!SizeMatches(saved, manifest.archiveSize)) {
        ShowError(hosts, ArchiveSizeMessage(hosts.window.English(), SizeText(saved), manifest.archiveSize));
        return Download::WrongSize;
    }
    return Download::Saved;
}

// Any error of the download ends it with one message; ui::Abandoned is not a
// std::exception and passes, so a closing window shows nothing more.
Download GuardedDownload(const UpdateHosts& hosts, const Manifest& manifest, std::string& archive)
{
    try {
        return DownloadArchive(hosts, manifest, archive);
    } catch (const std::exception&) {
        return Download::Failed;
    }
}

bool WriteOutUpdater(const UpdateHosts& hosts)
{
    try {
        hosts.program.WriteUpdater();
        return true;
    } catch (const std::exception&) {
        ShowError(hosts, kUpdaterNotSaved.In(hosts.window.English()));
        return false;
    }
}

// The verified archive, inflated once into the program's new file, which is
// then measured and read back: it is handed over only when it holds exactly
// what the inflation wrote. From the inflation on, an error is not caught
// here: it reaches the window's standard error box. True when handed over.
bool InstallArchive(const UpdateHosts& hosts, const Manifest& manifest, const std::string& archive)
{
    const bool english = hosts.window.English();
    hosts.window.SetStatusLine(kStatusUnzipping.In(english));
    const std::string newFile = handover::NewProgramFileOf(hosts.program.ProgramFile());
    const std::optional<std::string> written = hosts.program.InflateTo(archive, newFile);
    hosts.system.Wait(kAfterDecompressWait);
    if (!hosts.system.FileExists(newFile)) hosts.system.Wait(kLateNewFileWait);
    const std::int64_t size = std::int64_t(hosts.system.FileSize(newFile).value_or(0));
    if (!SizeMatches(size, manifest.newFileSize)) {
        ShowError(hosts, NewFileSizeMessage(english, manifest.newFileName, SizeText(size), manifest.newFileSize));
        return false;
    }
    if (!written || hosts.source.FileSha256(newFile) != written || !HandOverToUpdater(hosts)) {
        ShowError(hosts, kDownloadError.In(english));
        return false;
    }
    return true;
}

// True when the updater has been started and the window is closing. An
// archive download that the user stops ends it quietly with nothing of the
// update left in the folder, so the next start offers it again.
bool DownloadAndInstall(const UpdateHosts& hosts, const Manifest& manifest)
{
    hosts.window.ClearPicture();
    hosts.window.ShowBusyPanel();
    hosts.window.SetStatusLine(kStatusDownloading.In(hosts.window.English()));
    hosts.system.ProcessMessages();
    if (!WriteOutUpdater(hosts)) return false;

    std::string archive;
    switch (GuardedDownload(hosts, manifest, archive)) {
        case Download::Failed:
            ShowError(hosts, kDownloadError.In(hosts.window.English()));
            return false;
        case Download::WrongSize:
            return false;
        case Download::Stopped:
            hosts.system.RemoveFile(handover::UpdaterFileOf(hosts.program.ProgramFile()));
            return false;
        case Download::Saved:
            break;
    }
    return InstallArchive(hosts, manifest, archive);
}

}  // namespace

std::string ManifestAddress(const std::string& host)
{
    return "http://" + host + "/velorin/version.txt";
}

bool IsArchiveName(const std::string& name, const std::string& programFile)
{
    return IsPlainFileName(name) && name.size() > 3 && EqualIgnoringAsciiCase(name.substr(name.size() - 3), ".gz") &&
           !IsOwnFile(name, programFile);
}

void RunUpdateCheck(const UpdateHosts& hosts, const std::string& updateHost)
{
    // A build made without an update server of its own asks nobody and shows nothing.
    if (updateHost.empty()) return;

    const std::string runningVersion = hosts.program.RunningVersion();
    hosts.system.ProcessMessages();
    if (!hosts.window.RetrievalHoldsControls()) {
        hosts.window.SetStatusLine("");
        hosts.window.SetSecondLine("");
    }

    const std::optional<Manifest> manifest = FetchSignedManifest(hosts, updateHost);
    if (!manifest) {
        hosts.system.ShowBox({kManifestMissing, kManifestMissingCaption, ui::BoxIcon::Error});
        PanelAtRest(hosts);
        return;
    }
    if (!UpdateOffered(manifest->version, runningVersion)) {
        PanelAtRest(hosts);
        return;
    }

    // The Go and the check share the window's thread, and each lets the
    // window's messages run while it waits. A Go that holds the controls
    // here began first: the check runs inside one of its waits, above it on
    // the stack, and the Go cannot end before the check returns. So the
    // check does not wait for it: it comes back once the Go has given the
    // controls back, and asks its question then.
    if (!hosts.window.TakeControls()) {
        hosts.window.CheckAgainOnceControlsFree();
        return;
    }
    HeldControls held(hosts);
    const bool english = hosts.window.English();
    if (hosts.system.ShowBox({UpdateQuestion(english, manifest->changeLines),
                              QuestionCaption(english, runningVersion, manifest->version), ui::BoxIcon::Question,
                              true}) &&
        DownloadAndInstall(hosts, *manifest))
        held.HandedOver();
}

}  // namespace velorin

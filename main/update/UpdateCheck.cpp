#include "main/update/UpdateCheck.h"

#include <exception>
#include <optional>

#include "main/AsciiText.h"
#include "main/Paths.h"
#include "main/filetools/ByteStream.h"
#include "main/filetools/GzHeader.h"
#include "main/update/HandOver.h"
#include "main/update/Manifest.h"
#include "main/update/UpdateTexts.h"

namespace velorin {

namespace {

constexpr std::uint32_t kAfterSaveWait = 3000;        // ms
constexpr std::uint32_t kAfterDecompressWait = 5000;  // ms
constexpr std::uint32_t kLateNewFileWait = 3000;      // ms, once

void ShowError(UpdateHost& host, const std::string& text)
{
    host.ShowBox(text, kErrorCaption, BoxIcon::None);
}

void PanelAtRest(UpdateHost& host)
{
    host.ShowBusyPanel(false);
    host.SetStatusLine(kRestingStatusLine);
    host.SetSecondLine(kRestingSecondLine);
}

void SetControlsEnabled(UpdateHost& host, bool enabled)
{
    for (CheckControl control : {CheckControl::EraseButton, CheckControl::LanguageBox, CheckControl::AddressEdit})
        host.SetEnabled(control, enabled);
}

// Where every path of the check ends: the window as it was before the check.
void Reset(UpdateHost& host)
{
    PanelAtRest(host);
    SetControlsEnabled(host, true);
}

// The manifest, only once the publisher's signature of it has been checked
// and only when it names its archive by digest: a manifest that cannot be
// had, one that is not the publisher's and one that does not bind its
// archive are the same failure, and nothing unsigned is ever parsed.
std::optional<Manifest> FetchSignedManifest(UpdateHost& host, const std::string& updateHost)
{
    const std::string address = ManifestAddress(updateHost);
    const std::uint32_t started = host.TickCount();
    std::string body;
    if (!host.Fetch(address, kManifestLimit, body, kManifestTimeLimit)) return std::nullopt;
    host.ProcessMessages();
    const std::uint32_t spent = host.TickCount() - started;
    if (spent >= kManifestTimeLimit) return std::nullopt;
    std::string signature;
    if (!host.Fetch(address + ".sig", kManifestLimit, signature, kManifestTimeLimit - spent)) return std::nullopt;
    if (!host.VerifySignature(kManifestSigningLabel, body, signature)) return std::nullopt;
    Manifest manifest = ReadManifest(body, host.English());
    if (!IsSha256Text(manifest.archiveDigest)) return std::nullopt;
    return manifest;
}

// The update's archive must decompress to the file that the updater
// installs, and to nothing else: the manifest's nomnew and the name stored in
// the archive's gzip header must both be that file's name.
bool NamesTheNewProgramFile(UpdateHost& host, const Manifest& manifest, const std::string& archive)
{
    const std::string newProgramFile = FileNameOf(NewProgramFileOf(host.ProgramFile()));
    MemorySource source(archive);
    std::string storedName;
    return EqualIgnoringAsciiCase(manifest.newFileName, newProgramFile) && ReadGzHeader(source, storedName) == 0 &&
           EqualIgnoringAsciiCase(storedName, newProgramFile);
}

enum class Download { Saved, Failed, WrongSize };

// The archive and its signature are held in memory until the signature has
// passed and the archive is the very one the signed manifest names; only
// then is anything written, and only under a plain name inside the program
// folder. A wrong size shows its own message here.
Download DownloadArchive(UpdateHost& host, const Manifest& manifest, std::string& archive)
{
    if (!host.Fetch(manifest.archiveAddress, kArchiveLimit, archive, 0)) return Download::Failed;
    std::string signature;
    if (!host.Fetch(manifest.archiveAddress + ".sig", kManifestLimit, signature, 0)) return Download::Failed;
    if (!host.VerifySignature(kArchiveSigningLabel, archive, signature)) return Download::Failed;
    // Another release's archive, however well signed, is not this one.
    if (!DigestMatches(host.Sha256(archive), manifest.archiveDigest)) return Download::Failed;
    if (!NamesTheNewProgramFile(host, manifest, archive)) return Download::Failed;

    host.SetStatusLine(kStatusSaving.In(host.English()));
    if (!IsPlainFileName(manifest.archiveName)) return Download::Failed;
    const std::string path = host.ProgramFolder() + manifest.archiveName;
    host.WriteFile(path, archive);
    host.DelayWithMessages(kAfterSaveWait);
    if (!SizeMatches(host.FileSize64(path), manifest.archiveSize)) {
        ShowError(host, ArchiveSizeMessage(host.English(), SizeText(host.FileSize64(path)), manifest.archiveSize));
        return Download::WrongSize;
    }
    return Download::Saved;
}

// Any error of the download ends it with one message; ui::Abandoned is not a
// std::exception and passes, so a closing window shows nothing more.
Download GuardedDownload(UpdateHost& host, const Manifest& manifest, std::string& archive)
{
    try {
        return DownloadArchive(host, manifest, archive);
    } catch (const std::exception&) {
        return Download::Failed;
    }
}

bool WriteOutUpdater(UpdateHost& host)
{
    try {
        host.WriteUpdater();
        return true;
    } catch (const std::exception&) {
        ShowError(host, kUpdaterNotSaved.In(host.English()));
        return false;
    }
}

// From the decompression on nothing is caught here: an error reaches the
// window's standard error box with the panel still shown. True when the
// updater has been started.
bool InstallArchive(UpdateHost& host, const Manifest& manifest, const std::string& archive)
{
    const std::string folder = host.ProgramFolder();
    host.SetStatusLine(kStatusUnzipping.In(host.English()));
    host.Decompress(folder + manifest.archiveName, NewProgramFileOf(host.ProgramFile()));
    host.DelayWithMessages(kAfterDecompressWait);
    const std::string newFile = folder + manifest.newFileName;
    if (!host.FileExists(newFile)) host.DelayWithMessages(kLateNewFileWait);
    if (!SizeMatches(host.FileSize64(newFile), manifest.newFileSize)) {
        ShowError(host, NewFileSizeMessage(host.English(), manifest.newFileName, SizeText(host.FileSize64(newFile)),
                                           manifest.newFileSize));
        return false;
    }
    // The updater installs the file named after the running program: it must
    // be exactly the signed archive's content.
    if (!host.IsInflationOf(NewProgramFileOf(host.ProgramFile()), archive) || !HandOverToUpdater(host)) {
        ShowError(host, kDownloadError.In(host.English()));
        return false;
    }
    return true;
}

void DownloadAndInstall(UpdateHost& host, const Manifest& manifest)
{
    host.ClearPictureFields();
    host.ShowBusyPanel(true);
    host.SetStatusLine(kStatusDownloading.In(host.English()));
    host.ProcessMessages();
    if (!WriteOutUpdater(host)) return;

    std::string archive;
    switch (GuardedDownload(host, manifest, archive)) {
        case Download::Failed:
            ShowError(host, kDownloadError.In(host.English()));
            return;
        case Download::WrongSize:
            return;
        case Download::Saved:
            break;
    }
    InstallArchive(host, manifest, archive);
}

}  // namespace

std::string ManifestAddress(const std::string& host)
{
    return "http://" + host + "/velorin/version.txt";
}

void RunUpdateCheck(UpdateHost& host, const std::string& updateHost)
{
    // A build made without an update server of its own asks nobody and shows nothing.
    if (updateHost.empty()) return;

    const std::string runningVersion = host.RunningVersion();
    host.ProcessMessages();
    host.SetStatusLine("");
    host.SetSecondLine("");

    const std::optional<Manifest> manifest = FetchSignedManifest(host, updateHost);
    if (!manifest) {
        host.ShowBox(kManifestMissing, kManifestMissingCaption, BoxIcon::Error);
        PanelAtRest(host);
        return;
    }
    if (!UpdateOffered(manifest->version, runningVersion)) {
        Reset(host);
        return;
    }

    SetControlsEnabled(host, false);
    const bool english = host.English();
    if (host.AskYesNo(UpdateQuestion(english, manifest->changeLines),
                      QuestionCaption(english, runningVersion, manifest->version)))
        DownloadAndInstall(host, *manifest);
    Reset(host);
}

}  // namespace velorin

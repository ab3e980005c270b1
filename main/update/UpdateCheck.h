// The update check and the hand-over to the updater, as decisions. They ask
// the window (UpdateWindow), the running program (UpdateProgram), the update
// server with the publisher's key (UpdateSource) and the system
// (ui::SystemHost) for what they need: the main window carries these out
// through the system (UpdateCheck_win.cpp), unit tests give fakes with a
// clock. Portable.
//
// Every wait (transfers, waits, decompression, message loops) may raise
// ui::Abandoned when the program is closing; the check lets it pass, so the
// handler unwinds quietly without showing anything more.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "handover/HandOverContract.h"
#include "toolkit/Progress.h"
#include "toolkit/SystemHost.h"

namespace velorin {

// Largest bodies accepted from the update server.
constexpr size_t kManifestLimit = 1u << 20;   // the manifest and each signature
constexpr size_t kArchiveLimit = 256u << 20;  // the compressed program, whatever its manifest says

// The manifest and its signature, together, may take this long: a server
// that answers slowly enough to pass every other bound still cannot hold
// the window's controls for more than two minutes at each start.
constexpr std::uint32_t kManifestTimeLimit = 110000;  // ms

// What each publisher's signature covers: the label of the file's role, then
// the file's bytes. A signature made for a manifest never verifies as an
// archive's, nor the reverse, however the files are served.
inline constexpr char kManifestSigningLabel[] = "velorin-manifest-v1\n";
inline constexpr char kArchiveSigningLabel[] = "velorin-archive-v1\n";

// The main window as the check uses it.
class UpdateWindow {
public:
    virtual ~UpdateWindow() = default;
    // The interface language in force at this moment (the language box's index is not 0).
    virtual bool English() = 0;
    // True while a Go or a dropped file holds the controls and the busy
    // panel (see ControlsOwner): the check leaves both alone meanwhile.
    virtual bool RetrievalHoldsControls() = 0;
    // Runs the whole check again once the retrieval has given the controls
    // back, as a handler of its own.
    virtual void CheckAgainOnceControlsFree() = 0;
    // Takes the controls for the check (Erase, Save, Go, the language box,
    // the largest-size box and the address field disabled), as a Go takes
    // them: false, with nothing changed, while a Go or a drop holds them.
    virtual bool TakeControls() = 0;
    // The controls as the user finds them when nothing holds them, the busy
    // panel hidden; drops that waited meanwhile follow.
    virtual void GiveControlsBack() = 0;
    // The busy panel, shown at its place over an emptied picture box, and its two lines.
    virtual void ShowBusyPanel() = 0;
    virtual void HideBusyPanel() = 0;
    virtual void SetStatusLine(const std::string& text) = 0;
    virtual void SetSecondLine(const std::string& text) = 0;
    // What "Efface!" clears: the address, the picture and the last picture,
    // which Save may no longer copy. The controls stay as they are.
    virtual void ClearPicture() = 0;
    // The main window as the updater watches it.
    virtual handover::WindowValue Handle() = 0;
    // Asks the main window to close (its close handler runs at once).
    virtual void Close() = 0;
    // Ends the process at once with exit code 0, without the close handler.
    [[noreturn]] virtual void EndProgram() = 0;
};

// The running program: its version, its file and what it writes beside it.
class UpdateProgram {
public:
    virtual ~UpdateProgram() = default;
    // The running program's version text ("1.0.0.0").
    virtual std::string RunningVersion() = 0;
    // Full path of the running program file.
    virtual std::string ProgramFile() = 0;
    // The program's own command-line arguments, quotes removed.
    virtual std::vector<std::string> ProgramArguments() = 0;
    // Writes the carried updater beside the program; raises on any failure.
    virtual void WriteUpdater() = 0;
    // Inflates the gzip member held in `archive` into the file `path`, on a
    // worker while the window keeps answering, whatever name the member
    // stores. The SHA-256 of what was written; nothing when the archive does
    // not inflate whole (corrupt data, a trailer that does not match).
    // Raises ui::Error naming the file when it cannot be written.
    virtual std::optional<std::string> InflateTo(const std::string& archive, const std::string& path) = 0;
};

// The update server and the publisher's key.
class UpdateSource {
public:
    virtual ~UpdateSource() = default;
    // GET of a plain-HTTP address, the whole body into `body`; false on any failure
    // (no connection, a redirect, an error status, a body beyond `limit` or cut short,
    // a server too slow, or a transfer that outlasts `timeLimit` ms when it is not 0).
    virtual bool Fetch(const std::string& url, std::size_t limit, std::string& body, std::uint32_t timeLimit) = 0;
    // The same for the release's archive, without time limit, while the
    // window shows how it comes: Cancelled when the user stopped it.
    virtual ui::WorkEnd FetchArchive(const std::string& url, std::size_t limit, std::string& body) = 0;
    // True when `signature` is the publisher's signature of exactly `label` followed by `data`.
    virtual bool VerifySignature(const char* label, const std::string& data, const std::string& signature) = 0;
    // The 32 bytes of the data's SHA-256, and of a file's (nothing when it cannot be read).
    virtual std::string Sha256(const std::string& data) = 0;
    virtual std::optional<std::string> FileSha256(const std::string& path) = 0;
};

// What the check works with.
struct UpdateHosts {
    ui::SystemHost& system;
    UpdateWindow& window;
    UpdateProgram& program;
    UpdateSource& source;
};

// The address of the manifest on the update server `host` ("host" or "host:port").
std::string ManifestAddress(const std::string& host);

// The names a manifest may give its archive in the program folder: a plain
// file name ending in ".gz" that is none of the programs' own files (see
// IsOwnFile), so a signed manifest cannot make the saved archive replace
// the settings, the updater or the program.
bool IsArchiveName(const std::string& name, const std::string& programFile);

// The whole check, from the version comparison to the hand-over.
void RunUpdateCheck(const UpdateHosts& hosts, const std::string& updateHost);

}  // namespace velorin

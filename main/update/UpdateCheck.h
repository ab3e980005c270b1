// The update check and the hand-over to the updater, as decisions over a
// small host interface: the main window carries the host out through the
// system, unit tests give a fake with a clock. Portable.
//
// Every wait of the host (transfers, delays, decompression, message loops)
// may raise ui::Abandoned when the program is closing; the check lets it
// pass, so the handler unwinds quietly without showing anything more.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velorin {

// The three controls that the check disables while it asks and downloads.
enum class CheckControl { EraseButton, LanguageBox, AddressEdit };

enum class BoxIcon { None, Error, Question };

// Largest bodies accepted from the update server.
constexpr size_t kManifestLimit = 1u << 20;   // the manifest and each signature
constexpr size_t kArchiveLimit = 256u << 20;  // the compressed program

// The manifest and its signature, together, may take this long: a server
// that answers slowly enough to pass every other bound still cannot hold
// the window's controls for more than two minutes at each start.
constexpr std::uint32_t kManifestTimeLimit = 110000;  // ms

// What each publisher's signature covers: the label of the file's role, then
// the file's bytes. A signature made for a manifest never verifies as an
// archive's, nor the reverse, however the files are served.
inline constexpr char kManifestSigningLabel[] = "velorin-manifest-v1\n";
inline constexpr char kArchiveSigningLabel[] = "velorin-archive-v1\n";

class UpdateHost {
public:
    virtual ~UpdateHost() = default;

    // ---- the window -------------------------------------------------------------
    // The interface language in force at this moment (the language box's index is not 0).
    virtual bool English() = 0;
    // Handles the pending window messages once.
    virtual void ProcessMessages() = 0;
    // The busy panel's status line and second line.
    virtual void SetStatusLine(const std::string& text) = 0;
    virtual void SetSecondLine(const std::string& text) = 0;
    virtual void ShowBusyPanel(bool shown) = 0;
    virtual void SetEnabled(CheckControl control, bool enabled) = 0;
    // What the "Efface!" button does.
    virtual void ClearPictureFields() = 0;
    // A modal message box owned by the main window, one OK button; returns once closed.
    virtual void ShowBox(const std::string& text, const std::string& caption, BoxIcon icon) = 0;
    // The question box (question icon, Yes and No); true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // The main window's handle as the updater receives it.
    virtual std::uint64_t WindowHandleValue() = 0;
    // Asks the main window to close (its close handler runs at once).
    virtual void CloseWindow() = 0;
    // Ends the process at once with exit code 0, without the close handler.
    [[noreturn]] virtual void EndProgram() = 0;

    // ---- the program and its folder ----------------------------------------------
    // The running program's version text ("1.0.0.0").
    virtual std::string RunningVersion() = 0;
    // Full path of the running program file, and its folder with the trailing separator.
    virtual std::string ProgramFile() = 0;
    virtual std::string ProgramFolder() = 0;
    // The program's own command-line arguments, quotes removed.
    virtual std::vector<std::string> ProgramArguments() = 0;
    // Writes the carried updater as ProgramFolder() + "Upgrade.exe"; raises on any failure.
    virtual void WriteUpdater() = 0;
    // Writes (replacing) a file of the program folder; raises on any failure.
    virtual void WriteFile(const std::string& path, const std::string& bytes) = 0;
    // Size by a directory search that accepts every attribute (a folder measures 0); 0 when absent.
    virtual std::int64_t FileSize64(const std::string& path) = 0;
    // -1 when nothing or a folder is found, else the low 32 bits of the file's size.
    virtual std::int32_t FileSizeOrMinusOne(const std::string& path) = 0;
    // A file, not a folder, of that path exists.
    virtual bool FileExists(const std::string& path) = 0;
    // Decompresses the gzip file into `outputPath`, whatever name its header
    // stores (the window keeps answering).
    virtual void Decompress(const std::string& archivePath, const std::string& outputPath) = 0;
    // True when the file holds exactly the decompression of the gzip bytes given.
    virtual bool IsInflationOf(const std::string& path, const std::string& gzipBytes) = 0;
    // Starts a command line as a new process, shown normally; the outcome is not examined.
    virtual void StartProcess(const std::string& commandLine) = 0;

    // ---- the network and the publisher's key --------------------------------------
    // GET of a plain-HTTP address, the whole body into `body`; false on any failure
    // (no connection, a redirect, an error status, a body beyond `limit` or cut short,
    // a server too slow, or a transfer that outlasts `timeLimit` ms when it is not 0).
    virtual bool Fetch(const std::string& url, std::size_t limit, std::string& body, std::uint32_t timeLimit) = 0;
    // True when `signature` is the publisher's signature of exactly `label` followed by `data`.
    virtual bool VerifySignature(const char* label, const std::string& data, const std::string& signature) = 0;
    // The 32 bytes of the data's SHA-256.
    virtual std::string Sha256(const std::string& data) = 0;

    // ---- time ---------------------------------------------------------------------
    // The system's millisecond tick count (wraps at 2^32).
    virtual std::uint32_t TickCount() = 0;
    // Waits `milliseconds` while the window keeps answering its messages.
    virtual void DelayWithMessages(std::uint32_t milliseconds) = 0;
    // A plain sleep: no message is handled meanwhile.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// The address of the manifest on the update server `host` ("host" or "host:port").
std::string ManifestAddress(const std::string& host);

// The whole check, from the version comparison to the hand-over.
void RunUpdateCheck(UpdateHost& host, const std::string& updateHost);

}  // namespace velorin

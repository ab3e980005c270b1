// The update manifest (version.txt): its name=value lines, the values the
// update check reads from it, and the rules that decide on those values.
// Portable: the manifest is untrusted network input and is fuzzed natively.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velorin {

// What the check reads from a manifest; a key the manifest lacks reads empty.
struct Manifest {
    std::string version;         // versionexe
    std::string archiveAddress;  // gz
    std::string archiveName;     // nomgz
    std::string archiveSize;     // TailleFichierGZ
    std::string newFileName;     // nomnew
    std::string newFileSize;     // TailleFichier
    // FRraison, FRraison2..5 or ENraison, ENraison2..5, underscores as blanks.
    std::array<std::string, 5> changeLines;

    bool operator==(const Manifest&) const = default;
};

// Reads the body of version.txt: lines end at CR LF, a lone LF or a lone CR
// and the text at its first NUL; a line with "=" names what is before its
// first "=" (letter case aside, nothing trimmed); the first such line of a
// name counts. The change lines are those of the language given.
Manifest ReadManifest(std::string_view body, bool english);

// The update is offered whenever the version on offer is not the identical
// text of the running version, so a publisher can also roll a release back;
// the user is always asked.
bool UpdateOffered(const std::string& offeredVersion, const std::string& runningVersion);

// A measured size as the manifest writes sizes: plain decimal.
std::string SizeText(std::int64_t size);
// Sizes are compared as texts: "0123", "1 024" or "" never match.
bool SizeMatches(std::int64_t measured, const std::string& expected);

// A name that stays inside the folder it is appended to: not empty, no
// backslash, slash or colon, and not made of dots and blanks only (".",
// "..", and what Windows trims down to them).
bool IsPlainFileName(const std::string& name);

}  // namespace velorin

// The update manifest (version.txt): its name=value lines, the values the
// update check reads from it, and the rules that decide on those values.
// Portable: the manifest is untrusted network input and is fuzzed natively.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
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
    std::string archiveDigest;   // sha256gz: the archive's SHA-256, in hex
    // FRraison, FRraison2..5 or ENraison, ENraison2..5, underscores as
    // blanks, in UTF-8 (the manifest writes them in Windows-1252).
    std::array<std::string, 5> changeLines;

    bool operator==(const Manifest&) const = default;
};

// Reads the body of version.txt: a UTF-8 byte-order mark before the first
// line is skipped (an editor may save one; the signature still covers the
// bytes as served); lines end at CR LF, a lone LF or a lone CR and the text
// at its first NUL; a line with "=" names what is before its first "="
// (letter case aside, nothing trimmed); the first such line of a name
// counts. The change lines are those of the language given.
Manifest ReadManifest(std::string_view body, bool english);

// A version as four numbers, a.b.c.d: one to four parts of one to five
// decimal digits, joined by dots, each at most 65535 (a program's version
// resource holds no more), a missing part counting as 0 ("1.2" is 1.2.0.0).
// Nothing for any other text: blanks, signs, empty parts, a fifth part, a
// sixth digit or a part above 65535, which no program can carry and which
// would be offered again at every start.
using VersionNumbers = std::array<std::uint32_t, 4>;
std::optional<VersionNumbers> ParseVersion(std::string_view text);

// Only a newer version is offered, compared number by number: a manifest
// replayed from an older release must not take the program back. A
// publisher withdraws a faulty release by publishing a higher number.
bool UpdateOffered(const std::string& offeredVersion, const std::string& runningVersion);

// The manifest names its archive by SHA-256: 64 hexadecimal digits, in
// either case.
bool IsSha256Text(std::string_view text);
// True when `digest` (the 32 bytes of a SHA-256) is the one `text` names.
bool DigestMatches(const std::string& digest, std::string_view text);

// A measured size as the manifest writes sizes: plain decimal.
std::string SizeText(std::int64_t size);
// Sizes are compared as texts: "0123", "1 024" or "" never match.
bool SizeMatches(std::int64_t measured, const std::string& expected);
// A size as the manifest writes it, decimal digits only (at most 15), as a
// number; nothing for any other text.
std::optional<std::uint64_t> ParseSize(std::string_view text);

}  // namespace velorin

// The files Velorin keeps in its program folder, by name, in one place: the
// window writes them, and the update refuses an archive name that would
// overwrite one of them. (The updater and the new program file are the
// hand-over contract's, handover/HandOverContract.h.) Portable.
#pragma once
#include <string>

namespace velorin {

inline constexpr char kPageFileName[] = "page.htm";
// Followed by the picture's extension: imagetemp.jpg, imagetemp.png, ...
inline constexpr char kPictureFilePrefix[] = "imagetemp.";
inline constexpr char kConfigFileName[] = "config.ini";
// The archive's name in every release (tools/make-release writes it).
inline constexpr char kReleaseArchiveName[] = "Velorin.gz";

// A library the program carries in its resources and writes beside itself.
struct CarriedLibrary {
    const char* resourceName;
    const char* resourceType;
    const char* fileName;
};
// Written at start when missing, in this order.
inline constexpr CarriedLibrary kCarriedLibraries[] = {
    {"libeay32", "RC_DATA1", "libeay32.dll"},
    {"libssl32", "RC_DATA2", "libssl32.dll"},
    {"ssleay32", "RC_DATA3", "ssleay32.dll"},
    {"TUTIL32", "RC_DATA0", "TUTIL32.DLL"},
};

// True when `name`, a file name in the program folder, is one of the files
// the two programs keep there (letter case aside, as Windows names compare):
// the program file, its new, set-aside and wait files, the updater, the
// settings, the page, the pictures and the carried libraries.
bool IsOwnFile(const std::string& name, const std::string& programFile);

}  // namespace velorin

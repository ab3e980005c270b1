// The contract between Velorin and Upgrade, in one place: the names of the
// files they hand each other, the command line each starts the other with,
// and how the main window's handle travels. Both programs follow it, and
// the release tool names the new program file by the same rule (its tests
// read the same table of cases, tests/data/new-program-files.tsv).
// Portable.
//
//   Velorin starts   "FOLDER\Upgrade.exe" WINDOW "PROGRAM" [ARGUMENTS...]
//   Upgrade waits until WINDOW has gone, puts PROGRAM's new file in place of
//   PROGRAM (setting the old one aside meanwhile) and starts
//                    "PROGRAM" [ARGUMENTS...]
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace handover {

// The updater that Velorin carries and writes beside itself.
inline constexpr char kUpdaterFileName[] = "Upgrade.exe";

// The main window's handle as it travels on the command line: its low 32
// bits, which hold all of a window handle's value on 32- and 64-bit Windows
// alike, in decimal; the updater sign-extends it back.
using WindowValue = std::int32_t;

// A window handle's bits as they travel, and back to a handle's bits.
WindowValue WindowValueOf(std::uintptr_t handle);
std::intptr_t HandleOf(WindowValue window);

// The window's argument as the updater reads it: signed 32-bit decimal, or
// hexadecimal after "$"; leading blanks and a sign allowed, nothing after
// the digits. Values from "$80000000" to "$FFFFFFFF" wrap to negative
// numbers, as for any 32-bit value written in hexadecimal.
std::optional<WindowValue> ParseWindowArgument(const std::string& text);

// The updater beside the program: "C:\V\Velorin.exe" gives "C:\V\Upgrade.exe".
std::string UpdaterFileOf(const std::string& programFile);

// The program's path less its extension, the one from the last dot of its
// file name (a dot that begins the name starts no extension):
// "C:\V\Velorin (1).exe" gives "C:\V\Velorin (1)", "C:\V\Velorin" stays.
std::string ProgramBaseOf(const std::string& programFile);

// The new program file: the program's name with its extension replaced by
// ".new" ("Velorin (1).exe" gives "Velorin (1).new").
std::string NewProgramFileOf(const std::string& programFile);
// While this file lies beside the program, the updater waits.
std::string WaitMarkerOf(const std::string& programFile);
// Where the updater sets the old program aside while the new one is moved in.
std::string SetAsideFileOf(const std::string& programFile);

// Velorin's command line for the updater: each of its own arguments follows
// after one blank, as received (no quotes added back).
std::string UpdaterCommandLine(WindowValue window, const std::string& programFile,
                               const std::vector<std::string>& arguments);

// The updater's command line for the program, `extraArguments` being the
// arguments it received after the program, each after one blank.
std::string RestartCommandLine(const std::string& programFile, const std::string& extraArguments);

}  // namespace handover

/*
 * Decides whether a name belongs to a file the programs keep, comparing it with the fixed names,
 * the carried libraries and the picture prefix in turn.
 */
#include "main/OwnFiles.h"

#include "handover/HandOverContract.h"
#include "main/AsciiText.h"
#include "main/Paths.h"

namespace velorin {

bool IsOwnFile(const std::string& name, const std::string& programFile)
{
    const std::string fixed[] = {
        FileNameOf(programFile),
        FileNameOf(handover::NewProgramFileOf(programFile)),
        FileNameOf(handover::SetAsideFileOf(programFile)),
        FileNameOf(handover::WaitMarkerOf(programFile)),
        handover::kUpdaterFileName,
        kConfigFileName,
        kPageFileName,
    };
    for (const std::string& own : fixed)
        if (EqualIgnoringAsciiCase(name, own)) return true;
    for (const CarriedLibrary& library : kCarriedLibraries)
        if (EqualIgnoringAsciiCase(name, library.fileName)) return true;
    // The prefix ends in a dot, so imagetemp.jpg and imagetemp.bak both match, while plain
    // imagetemp does not.
    return StartsWithIgnoringAsciiCase(name, kPictureFilePrefix);
}

}  // namespace velorin

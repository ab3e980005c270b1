/*
 * Turns the command line into StartupArgs, returning early when the arguments are too few or the
 * window value does not parse; callers must test error before using the other fields.
 */
#include "updater/Startup.h"

#include "handover/HandOverContract.h"
#include "toolkit/Arguments.h"
#include "toolkit/Format.h"
#include "updater/Messages.h"

namespace upgrade {

StartupArgs ReadStartupArgs(const std::vector<std::string>& arguments,
                            const std::function<bool(const std::string&)>& fileExists)
{
    StartupArgs result;
    // Guards the reads of arguments[0] and arguments[1] below.
    if (arguments.size() < 2) {
        result.error = kNotStartedByVelorin;
        return result;
    }
    const auto window = handover::ParseWindowArgument(arguments[0]);
    if (!window) {
        result.error = ui::FormatText(kNotAnInteger, {arguments[0]});
        return result;
    }
    result.WatchedWindow = *window;
    result.ProgramFile = arguments[1];
    result.ExtraArgs = ui::JoinExtraArgs(arguments, 2);
    result.ProgramBase = handover::ProgramBaseOf(result.ProgramFile);
    // Checked last, so here the other fields are already filled even when error is set.
    if (!fileExists(handover::NewProgramFileOf(result.ProgramFile))) result.error = NewFileMissing(result.ProgramFile);
    return result;
}

}  // namespace upgrade

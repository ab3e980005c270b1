/*
 * Cuts a command line into arguments in one pass, an index moving only forward, and joins the tail
 * of such a list into one string.
 */
#include "toolkit/Arguments.h"

namespace ui {

namespace {

bool IsSeparator(char c)
{
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
    // count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

std::vector<std::string> SplitArguments(const std::string& commandLine)
{
    std::vector<std::string> arguments;
    const size_t end = commandLine.size();
    size_t i = 0;
    for (;;) {
        // Blanks, and empty "" pairs standing alone, come before an argument.
        for (;;) {
            while (i < end && IsSeparator(commandLine[i])) ++i;
            if (i + 1 < end && commandLine[i] == '"' && commandLine[i + 1] == '"') {
                i += 2;
                continue;
            }
            break;
        }
        if (i >= end) break;
        std::string argument;
        while (i < end && !IsSeparator(commandLine[i])) {
            // Quotes may open and close in mid-argument: a"b c"d gives the one argument ab cd. An
            // unclosed quote runs to the end of the line.
            if (commandLine[i] == '"') {
                ++i;
                while (i < end && commandLine[i] != '"') argument += commandLine[i++];
                if (i < end) ++i;  // the closing quote
            } else {
                argument += commandLine[i++];
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

std::string JoinExtraArgs(const std::vector<std::string>& arguments, size_t first)
{
    std::string joined;
    for (size_t i = first; i < arguments.size(); ++i) joined += " " + arguments[i];
    return joined;
}

}  // namespace ui

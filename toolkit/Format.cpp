/*
 * One pass over the pattern builds the result, so a %s inside an argument stays plain text.
 */
#include "toolkit/Format.h"

namespace ui {

std::string FormatText(const std::string& pattern, std::initializer_list<std::string> args)
{
    std::string out;
    auto next = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            // A hole with no argument left becomes nothing.
            if (next != args.end()) out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace ui

// The error that leaves an event handler: a message in UTF-8, shown by
// the dispatcher in the standard error box. Portable so the core can raise it.
#pragma once
#include <stdexcept>
#include <string>

namespace ui {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Raised out of a nested wait when the program is closing: the handler that
// waited unwinds without showing anything more, and the dispatcher swallows
// it. Deliberately not a std::exception, so that no handler's
// catch (const std::exception&) can stop it on the way.
struct Abandoned {};

}  // namespace ui

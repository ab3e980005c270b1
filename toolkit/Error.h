// The error that leaves an event handler: a message in Windows-1252, shown by
// the dispatcher in the standard error box. Portable so the core can raise it.
#pragma once
#include <stdexcept>
#include <string>

namespace ui {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Raised by a wait that the program's closing cuts short. Deliberately not a
// std::exception: the guards that turn errors into messages must let it pass,
// so a handler caught in such a wait unwinds quietly and shows nothing more.
struct Abandoned {};

}  // namespace ui

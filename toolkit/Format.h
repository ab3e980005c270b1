// Fills the %s holes of a message text in order, as the programs' messages
// are written ("Resource %s not found").
#pragma once
#include <initializer_list>
#include <string>

namespace ui {

std::string FormatText(const std::string& pattern, std::initializer_list<std::string> args);

}  // namespace ui

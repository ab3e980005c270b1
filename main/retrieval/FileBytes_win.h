// Reading a whole file, with the error text the window shows when it cannot.
#pragma once
#include <string>

namespace velorin {

// The file's bytes; raises ui::Error "Cannot open file \"<path>\". <system text>"
// when the file cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

}  // namespace velorin

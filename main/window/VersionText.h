// The version text of a program file: major.minor.release.build in decimal.
#pragma once
#include <cstdint>
#include <string>

namespace velorin {

// From the two most- and least-significant words of a fixed file version.
std::string FormatFileVersion(uint32_t mostSignificant, uint32_t leastSignificant);

}  // namespace velorin

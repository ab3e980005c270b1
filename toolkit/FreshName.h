// The name of the fresh file that a whole-file write fills beside its target
// before the fresh file takes the target's name. Portable.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// A name for the fresh file beside the file named `targetName` (its name
// alone, without folder): short, plain ASCII ("~" and base-36 digits), never
// longer than the target's own name and never that name itself, so any name
// that the target may have, up to the longest, leaves room for it beside
// it. `number` picks one among the many such names; a writer tries further
// numbers while the name it got is taken.
std::string FreshFileName(std::string_view targetName, std::uint32_t number);

}  // namespace ui

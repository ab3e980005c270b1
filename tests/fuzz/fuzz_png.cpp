// Any bytes given to the decoder end in a picture or in ui::Error: no crash,
// no read outside the data, no unbounded allocation, and rows handed over
// as announced.
#include <cstddef>
#include <cstdint>

#include "main/retrieval/OwnDecoders.h"
#include "tests/fuzz/row_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzrows::Run(velorin::DecodePng, data, size);
}

// Page files are untrusted: the page text and the address search must take
// any bytes, and the address never outgrows the search window.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "main/retrieval/AddressSearch.h"
#include "main/retrieval/PageText.h"
#include "main/retrieval/PictureName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string page = velorin::PageTextFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    velorin::AddressSearchState state;
    velorin::SearchPictureAddress(page, state);
    velorin::SearchPictureAddress(page, state);  // a second lookup starts from kept buffers
    if (state.firstWindow.size() > 1000 || state.secondWindow.size() > 1000 || state.address.size() > 1000)
        __builtin_trap();
    const std::string extension = velorin::ExtensionFromAddress(velorin::CutAtQuery(state.address));
    if (extension.size() > 3) __builtin_trap();
    return 0;
}

#include "main/retrieval/PictureName.h"

#include "main/OwnFiles.h"

namespace velorin {

std::string CutAtQuery(const std::string& address)
{
    const size_t query = address.find('?');
    return query == std::string::npos ? address : address.substr(0, query);
}

std::string ExtensionFromAddress(const std::string& address)
{
    // Position length - 2 with count 4, positions from 1: the last three
    // characters; a start below 1 counts as 1.
    const long long start = static_cast<long long>(address.size()) - 2;
    return start < 1 ? address.substr(0, 4) : address.substr(size_t(start) - 1, 4);
}

std::string TempPictureName(const std::string& extension)
{
    return kPictureFilePrefix + extension;
}

bool ExtensionNamesPlainFile(const std::string& extension)
{
    return extension.find_first_of("/\\:") == std::string::npos;
}

}  // namespace velorin

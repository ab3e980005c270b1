// Manifests come from the network: the reader and the rules applied to its
// values must take any bytes, and what they return stays within the line it
// came from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "main/Paths.h"
#include "main/update/Manifest.h"
#include "main/update/UpdateTexts.h"

namespace {

void Require(bool condition)
{
    if (!condition) __builtin_trap();
}

// A value never reaches past its line, nor past the NUL that ends the text.
// A change line is read as Windows-1252 and kept in UTF-8, where one byte
// may take up to three: `growth` allows for that.
void CheckValue(std::string_view text, const std::string& value, size_t growth = 1)
{
    Require(value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    Require(value.size() <= text.size() * growth);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool english : {false, true}) {
        const velorin::Manifest manifest = velorin::ReadManifest(text, english);
        for (const std::string* value :
             {&manifest.version, &manifest.archiveAddress, &manifest.archiveName, &manifest.archiveSize,
              &manifest.newFileName, &manifest.newFileSize, &manifest.archiveDigest}) {
            CheckValue(text, *value);
            Require(text.find(*value) != std::string_view::npos);
        }
        for (const std::string& line : manifest.changeLines) {
            CheckValue(text, line, 3);
            Require(line.find('_') == std::string::npos);
        }
        if (text.find('=') == std::string_view::npos) Require(manifest == velorin::Manifest{});

        // A version is offered only when it reads as four numbers, each
        // within five digits, above the running one.
        const auto version = velorin::ParseVersion(manifest.version);
        if (version)
            for (std::uint32_t number : *version) Require(number <= 99999);
        if (velorin::UpdateOffered(manifest.version, "1.0.0.0"))
            Require(version && *version > velorin::VersionNumbers{1, 0, 0, 0});
        if (velorin::IsSha256Text(manifest.archiveDigest)) Require(manifest.archiveDigest.size() == 64);
        velorin::DigestMatches(std::string(32, '\0'), manifest.archiveDigest);
        velorin::SizeMatches(std::int64_t(size), manifest.archiveSize);
        if (velorin::IsPlainFileName(manifest.archiveName)) {
            Require(manifest.archiveName.find_first_of("\\/:") == std::string::npos);
            Require(manifest.archiveName.find_first_not_of(". ") != std::string::npos);
        }
        const std::string question = velorin::UpdateQuestion(english, manifest.changeLines);
        const std::string tail = velorin::kQuestionTail.In(english);
        Require(question.rfind(velorin::kQuestionHead.In(english), 0) == 0);
        Require(question.size() >= tail.size() &&
                question.compare(question.size() - tail.size(), tail.size(), tail) == 0);
    }
    return 0;
}

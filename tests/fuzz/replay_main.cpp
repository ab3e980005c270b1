// Replays saved inputs through a fuzz target's entry point, without
// fuzzing: each argument is a file or a folder of files, or "--optional"
// followed by a folder that is replayed when it exists (the corpus that
// fuzzing runs grow, missing before the first one). Built where
// libFuzzer does not exist (the 32-bit Windows tree), so that the corpus
// and the crash seeds meet that build's sizes and pointer arithmetic too.
// A crash ends the process, which the test reports; otherwise it prints how
// many inputs ran and fails when there were none.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tests/support/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int ReplayFile(const std::filesystem::path& path)
{
    const std::string bytes = testsupport::ReadWholeFile(path.string());
    // The entry point must not read past the bytes it was given: hand it a
    // copy of exactly that size rather than the string's larger buffer.
    const std::vector<uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const bool optional = std::string_view(argv[i]) == "--optional" && i + 1 < argc;
        if (optional) ++i;
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) replayed += ReplayFile(entry.path());
        } else if (std::filesystem::is_regular_file(path, error)) {
            replayed += ReplayFile(path);
        } else if (!optional) {
            std::fprintf(stderr, "no such input: %s\n", argv[i]);
            return 1;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}

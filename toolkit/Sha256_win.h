// SHA-256 by the system's cryptography (CNG), fed piece by piece.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "toolkit/Handles_win.h"

namespace ui {

class Sha256Hash {
public:
    // Raises ui::Error when the system cannot hash.
    Sha256Hash();
    void Add(const void* data, size_t size);
    // The 32 bytes of the digest; the hash takes nothing more afterwards.
    std::string Finish();

private:
    BCryptAlgorithm algorithm_;
    BCryptHash hash_;
};

// The 32 bytes of the SHA-256 of `bytes`.
std::string Sha256Of(const std::string& bytes);
// The file's SHA-256, read while nobody may write to it; nothing when it cannot be read.
std::optional<std::string> Sha256OfFile(const std::string& path);

}  // namespace ui

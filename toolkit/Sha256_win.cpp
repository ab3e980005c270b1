/*
 * Computes SHA-256 digests as raw bytes, not hex text, through one hash object that is created
 * ready, fed any number of times and finished once; the helpers for a string and for a file run
 * that same sequence.
 */
#include "toolkit/Sha256_win.h"

#include <windows.h>

#include <vector>

#include "toolkit/Error.h"
#include "toolkit/Files_win.h"

namespace ui {

namespace {

constexpr size_t kDigestSize = 32;
constexpr size_t kFileBlock = 1 << 20;

bool Succeeded(NTSTATUS status)
{
    return status >= 0;
}

}  // namespace

Sha256Hash::Sha256Hash()
{
    // The provider must be open before a hash can be created from it; the || keeps that order and
    // skips the second call when the first fails.
    if (!Succeeded(BCryptOpenAlgorithmProvider(algorithm_.Receive(), BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !Succeeded(BCryptCreateHash(algorithm_.Get(), hash_.Receive(), nullptr, 0, nullptr, 0, 0)))
        throw Error("SHA-256 is not available");
}

void Sha256Hash::Add(const void* data, size_t size)
{
    auto* bytes = static_cast<UCHAR*>(const_cast<void*>(data));
    while (size > 0) {
        // The system call takes a 32-bit length, so larger input goes in pieces of at most 1 GiB.
        const ULONG piece = size > 0x40000000 ? 0x40000000 : ULONG(size);
        if (!Succeeded(BCryptHashData(hash_.Get(), bytes, piece, 0))) throw Error("SHA-256 failed");
        bytes += piece;
        size -= piece;
    }
}

std::string Sha256Hash::Finish()
{
    std::string digest(kDigestSize, '\0');
    if (!Succeeded(BCryptFinishHash(hash_.Get(), reinterpret_cast<UCHAR*>(digest.data()), ULONG(kDigestSize), 0)))
        throw Error("SHA-256 failed");
    return digest;
}

std::string Sha256Of(const std::string& bytes)
{
    Sha256Hash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Finish();
}

std::optional<std::string> Sha256OfFile(const std::string& path)
{
    const FileHandle file(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    // A file that cannot be opened or read gives an empty result, whereas a failure of the hashing
    // itself raises Error.
    if (!file) return std::nullopt;
    Sha256Hash hash;
    std::vector<char> block(kFileBlock);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), block.data(), DWORD(block.size()), &got, nullptr)) return std::nullopt;
        // A successful read of zero bytes marks the end, so an empty file still gets the digest of
        // no bytes.
        if (got == 0) break;
        hash.Add(block.data(), got);
    }
    return hash.Finish();
}

}  // namespace ui

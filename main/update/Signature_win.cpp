#include "main/update/Signature_win.h"

#include <windows.h>

#include <wincrypt.h>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "main/filetools/ByteStream.h"
#include "main/filetools/GzHeader.h"
#include "main/filetools/GzInflate.h"
#include "toolkit/Error.h"
#include "toolkit/Handles_win.h"

namespace velorin {

namespace {

constexpr size_t kDigestSize = 32;
// Blocks of the inflation and of the file read: the archive is hashed as it
// inflates, so no second copy of the program is ever held.
constexpr size_t kBlockSize = 1 << 20;
// Far beyond any public key; a larger "key" is no key.
constexpr size_t kLongestKey = 1 << 16;

bool Succeeded(NTSTATUS status)
{
    return status >= 0;
}

// A SHA-256 fed piece by piece.
class Sha256Hash {
public:
    Sha256Hash()
    {
        if (!Succeeded(BCryptOpenAlgorithmProvider(algorithm_.Receive(), BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
            !Succeeded(BCryptCreateHash(algorithm_.Get(), hash_.Receive(), nullptr, 0, nullptr, 0, 0)))
            throw ui::Error("SHA-256 is not available");
    }

    void Add(const void* data, size_t size)
    {
        auto* bytes = static_cast<UCHAR*>(const_cast<void*>(data));
        while (size > 0) {
            const ULONG piece = size > 0x40000000 ? 0x40000000 : ULONG(size);
            if (!Succeeded(BCryptHashData(hash_.Get(), bytes, piece, 0))) throw ui::Error("SHA-256 failed");
            bytes += piece;
            size -= piece;
        }
    }

    std::string Finish()
    {
        std::string digest(kDigestSize, '\0');
        if (!Succeeded(BCryptFinishHash(hash_.Get(), reinterpret_cast<UCHAR*>(digest.data()), ULONG(kDigestSize), 0)))
            throw ui::Error("SHA-256 failed");
        return digest;
    }

private:
    ui::BCryptAlgorithm algorithm_;
    ui::BCryptHash hash_;
};

// The inflated bytes go straight into the hash.
class HashSink : public ByteSink {
public:
    size_t Write(const void* data, size_t count) override
    {
        hash.Add(data, count);
        return count;
    }
    Sha256Hash hash;
};

// The SHA-256 of the first gzip member's data; nothing when the archive is
// not gzip, does not inflate or fails its trailer.
std::optional<std::string> DigestOfInflation(const std::string& gzipBytes)
{
    MemorySource source(gzipBytes);
    std::string storedName;
    if (ReadGzHeader(source, storedName) != 0) return std::nullopt;
    HashSink sink;
    std::vector<uint8_t> buffer(kBlockSize);
    BodyProgress state;
    const std::atomic<bool> neverStopped{false};
    if (InflateBlocks(source, sink, buffer, state, {}, neverStopped) != 0) return std::nullopt;
    if (CheckGzTrailer(source, state) != 0) return std::nullopt;
    return sink.hash.Finish();
}

// The file's SHA-256; nothing when it cannot be read.
std::optional<std::string> DigestOfFile(const std::string& path)
{
    // Nobody may write to the file while it is measured.
    const ui::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return std::nullopt;
    Sha256Hash hash;
    std::vector<char> block(kBlockSize);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.Get(), block.data(), DWORD(block.size()), &got, nullptr)) return std::nullopt;
        if (got == 0) break;
        hash.Add(block.data(), got);
    }
    return hash.Finish();
}

ui::BCryptKey ImportPublicKey(const std::string& der)
{
    ui::BCryptKey key;
    if (der.empty() || der.size() > kLongestKey) return key;
    ui::LocalMemory<CERT_PUBLIC_KEY_INFO> info;
    DWORD size = 0;
    if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, reinterpret_cast<const BYTE*>(der.data()),
                             DWORD(der.size()), CRYPT_DECODE_ALLOC_FLAG, nullptr, info.Receive(), &size))
        return key;
    if (!CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING, info.Get(), 0, nullptr, key.Receive())) key.Reset();
    return key;
}

}  // namespace

std::string Sha256(const std::string& bytes)
{
    Sha256Hash hash;
    hash.Add(bytes.data(), bytes.size());
    return hash.Finish();
}

bool VerifyPublisherSignature(const std::string& publicKeyDer, const std::string& label, const std::string& data,
                              const std::string& signature)
{
    if (signature.empty() || signature.size() > kLongestKey) return false;
    try {
        const ui::BCryptKey key = ImportPublicKey(publicKeyDer);
        if (!key) return false;
        // Hashed piece by piece: the archive is not copied to put the label before it.
        Sha256Hash hash;
        hash.Add(label.data(), label.size());
        hash.Add(data.data(), data.size());
        std::string digest = hash.Finish();
        std::string signatureCopy = signature;  // the call takes writable buffers
        BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
        return Succeeded(BCryptVerifySignature(key.Get(), &padding, reinterpret_cast<UCHAR*>(digest.data()),
                                               ULONG(digest.size()), reinterpret_cast<UCHAR*>(signatureCopy.data()),
                                               ULONG(signatureCopy.size()), BCRYPT_PAD_PKCS1));
    } catch (const std::exception&) {
        return false;
    }
}

bool FileIsInflationOf(const std::string& path, const std::string& gzipBytes)
{
    try {
        const std::optional<std::string> expected = DigestOfInflation(gzipBytes);
        return expected && DigestOfFile(path) == expected;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace velorin

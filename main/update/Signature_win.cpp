/*
 * Checks an RSA signature in one call: the key is decoded and imported, label and data are hashed,
 * and CNG compares the signature with that digest. The key is imported anew each time and released
 * on return, so calls share no state. A failure at any of these steps comes back as false, with no
 * reason given.
 */
#include "main/update/Signature_win.h"

#include <windows.h>

#include <wincrypt.h>

#include "toolkit/Handles_win.h"
#include "toolkit/Sha256_win.h"

namespace velorin {

namespace {

// Far beyond any public key; a larger "key" is no key.
constexpr size_t kLongestKey = 1 << 16;

// A bad signature is reported as a negative status, like any other error.
bool Succeeded(NTSTATUS status)
{
    return status >= 0;
}

// Returns an empty key on failure, which the caller must test before use.
ui::BCryptKey ImportPublicKey(const std::string& der)
{
    ui::BCryptKey key;
    if (der.empty() || der.size() > kLongestKey) return key;
    ui::LocalMemory<CERT_PUBLIC_KEY_INFO> info;
    DWORD size = 0;
    if (!CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, reinterpret_cast<const BYTE*>(der.data()),
                             DWORD(der.size()), CRYPT_DECODE_ALLOC_FLAG, nullptr, info.Receive(), &size))
        return key;
    // The decoded structure points into its own allocation, so info has to live until this import
    // is done.
    if (!CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING, info.Get(), 0, nullptr, key.Receive())) key.Reset();
    return key;
}

}  // namespace

bool VerifyPublisherSignature(const std::string& publicKeyDer, const std::string& label, const std::string& data,
                              const std::string& signature)
{
    // The upper bound also keeps the ULONG cast of the size below from truncating.
    if (signature.empty() || signature.size() > kLongestKey) return false;
    try {
        const ui::BCryptKey key = ImportPublicKey(publicKeyDer);
        if (!key) return false;
        // Hashed piece by piece: the archive is not copied to put the label before it.
        ui::Sha256Hash hash;
        hash.Add(label.data(), label.size());
        hash.Add(data.data(), data.size());
        std::string digest = hash.Finish();
        std::string signatureCopy = signature;  // the call takes writable buffers
        // PKCS#1 v1.5 padding encodes the hash algorithm beside the digest, so the name here must
        // match the hash computed above.
        BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
        return Succeeded(BCryptVerifySignature(key.Get(), &padding, reinterpret_cast<UCHAR*>(digest.data()),
                                               ULONG(digest.size()), reinterpret_cast<UCHAR*>(signatureCopy.data()),
                                               ULONG(signatureCopy.size()), BCRYPT_PAD_PKCS1));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace velorin

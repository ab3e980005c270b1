// The publisher's signature of the update files, and the check that the new
// program file is exactly the inflation of the verified archive, with the
// system's cryptography (CNG).
#pragma once
#include <string>

namespace velorin {

// True when `signature` is an RSA PKCS#1 v1.5 signature over the SHA-256 of
// `label` followed by `data`, by the key `publicKeyDer` (a DER
// SubjectPublicKeyInfo), given as the raw bytes that `openssl dgst -sha256
// -sign` writes of that concatenation. Any malformed input is simply false.
bool VerifyPublisherSignature(const std::string& publicKeyDer, const std::string& label, const std::string& data,
                              const std::string& signature);

// The 32 bytes of the SHA-256 of `bytes`; raises ui::Error when the system cannot hash.
std::string Sha256(const std::string& bytes);

// True when the file's SHA-256 is that of the first gzip member of
// `gzipBytes`, inflated in memory, whose trailer (CRC-32 and length) matches.
// A file that cannot be read, a corrupt archive or a trailer mismatch is false.
bool FileIsInflationOf(const std::string& path, const std::string& gzipBytes);

}  // namespace velorin

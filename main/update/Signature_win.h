// The publisher's signature of the update files, with the system's
// cryptography (CNG).
#pragma once
#include <string>

namespace velorin {

// True when `signature` is an RSA PKCS#1 v1.5 signature over the SHA-256 of
// `label` followed by `data`, by the key `publicKeyDer` (a DER
// SubjectPublicKeyInfo), given as the raw bytes that `openssl dgst -sha256
// -sign` writes of that concatenation. Any malformed input is simply false.
bool VerifyPublisherSignature(const std::string& publicKeyDer, const std::string& label, const std::string& data,
                              const std::string& signature);

}  // namespace velorin

// The publisher's signature, checked with throw-away keys that the build made
// with openssl (and data that openssl signed), and the digests the update
// compares.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "main/update/Signature_win.h"
#include "main/update/UpdateCheck.h"
#include "tests/unit/gzip_builder.h"
#include "tests/win/filetools_support.h"
#include "toolkit/Sha256_win.h"

namespace velorin {
namespace {

// Reads a file whole from the folder of the build's test keys. The folder macro has to be a string
// literal, since it is joined to the slash at compile time.
std::string KeyFile(const std::string& name)
{
    return fttest::ReadWholeFile(fttest::HostPath(VELORIN_TEST_KEYS_DIR "/" + name));
}

// Works on its own copy, so the caller's string stays intact for the other cases. `at` must be
// below the size. Flipping the lowest bit changes the byte whatever its value (0x61 becomes 0x60)
// and keeps the length, so a refusal cannot come from a wrong size.
std::string Flipped(std::string bytes, size_t at)
{
    bytes[at] = char(bytes[at] ^ 0x01);
    return bytes;
}

std::string Hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    // Unsigned, because a plain char of 0x80 or more may be negative and would index before the
    // table. 0xE3 gives 14 and 3, hence "e3".
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

TEST(PublisherSignature, OnlyTheRightKeysSignatureOfTheExactDataPasses)
{
    const std::string key = KeyFile("publisher-public.der");
    const std::string data = KeyFile("signed.txt");
    const std::string signature = KeyFile("signed.txt.publisher.manifest.sig");
    const std::string label = kManifestSigningLabel;
    // 3072 bits are 384 bytes. The cases below rely on it: byte 200 has to exist, and 383 bytes
    // have to be exactly one short.
    ASSERT_EQ(signature.size(), 384u) << "an RSA-3072 signature";
    // The first row passes; each later row changes just one of key, data and signature, so its
    // refusal can be put down to that change.
    const struct {
        const char* name;
        std::string key, data, signature;
        bool valid;
    } cases[] = {
        {"the publisher's signature", key, data, signature, true},
        {"one byte of the data flipped", key, Flipped(data, 5), signature, false},
        {"one byte of the signature flipped", key, data, Flipped(signature, 200), false},
        {"signed by another key", key, data, KeyFile("signed.txt.other.manifest.sig"), false},
        {"checked with another key", KeyFile("other-public.der"), data, signature, false},
        {"an empty signature", key, data, "", false},
        {"a truncated signature", key, data, signature.substr(0, 383), false},
        {"the signature twice", key, data, signature + signature, false},
        {"a garbage key", "\x30\x82\x01\x22 not a key at all", data, signature, false},
        {"a truncated key", key.substr(0, key.size() / 2), data, signature, false},
        {"no key", "", data, signature, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VerifyPublisherSignature(c.key, label, c.data, c.signature), c.valid);
    }
}

TEST(PublisherSignature, ASignatureVerifiesOnlyInTheRoleItWasMadeFor)
{
    const std::string key = KeyFile("publisher-public.der");
    const std::string data = KeyFile("signed.txt");
    const std::string asManifest = KeyFile("signed.txt.publisher.manifest.sig");
    const std::string asArchive = KeyFile("signed.txt.publisher.archive.sig");
    // Were the two files the same, the crossed checks below would prove nothing about the roles.
    ASSERT_NE(asManifest, asArchive);
    EXPECT_TRUE(VerifyPublisherSignature(key, kManifestSigningLabel, data, asManifest));
    EXPECT_TRUE(VerifyPublisherSignature(key, kArchiveSigningLabel, data, asArchive));
    // Key and data are those that passed above; only the label differs from the one the signature
    // was made under.
    EXPECT_FALSE(VerifyPublisherSignature(key, kArchiveSigningLabel, data, asManifest))
        << "a manifest's as an archive's";
    EXPECT_FALSE(VerifyPublisherSignature(key, kManifestSigningLabel, data, asArchive))
        << "an archive's as a manifest's";
    EXPECT_FALSE(VerifyPublisherSignature(key, "", data, asManifest)) << "the bytes alone";
}

TEST(Sha256, KnownDigestsOfBytesAndOfFiles)
{
    EXPECT_EQ(Hex(ui::Sha256Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hex(ui::Sha256Of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A long input: 1000000 bytes are exactly 15625 blocks of 64, so the padding needs a block of
    // its own, while "abc" fits in one with its padding.
    const std::string million(1000000, 'a');
    EXPECT_EQ(Hex(ui::Sha256Of(million)), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // A folder name outside ASCII, so that opening the file also depends on its path being passed
    // on unharmed.
    fttest::ScratchFolder folder("sha256", "写真 ✓");
    fttest::WriteWholeFile(folder / "a.bin", million);
    EXPECT_EQ(ui::Sha256OfFile(folder / "a.bin"), ui::Sha256Of(million));
    // A file that cannot be read gives no digest, which keeps it apart from an empty file, whose
    // digest is a real value.
    EXPECT_EQ(ui::Sha256OfFile(folder / "missing.bin"), std::nullopt);
}

}  // namespace
}  // namespace velorin

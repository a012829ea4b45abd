/*
 * Checks the update signature rules: decodeBase64 takes only padded standard base64 and
 * round-trips through encodeBase64, and UpdateKey::fromBase64 takes exactly 32 bytes and names the
 * key by keyId. checkSeal reads a file of two lines, a key id and a base64 signature over the
 * whole archive. It returns Seal::good only when the id names this key and the signature verifies.
 * It returns Seal::otherKey for a well-formed id of another key and Seal::broken for anything
 * else, including a missing archive.
 */
#include "update/Signature.h"

#include "tests/update/UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace n5::update
{
namespace
{
// RFC 8032, Ed25519 test 2: the message is the one byte 0x72.
const std::string rfcKey = "PUAXw+hDiVqStwqnTRt+vJyYLM8uxJaMwM1V8Sr0Zgw=";
const std::string rfcKeyId = "39f713d0a644253f"; // sha256sum of the 32 raw bytes, first 8
// At 64 bytes this also serves as a well-formed base64 value of the wrong length for a key.
const std::string rfcSignature = "kqAJqfDUyrhyDoILX2QlQKKye1QWUD+Ps3YiI+vbadoIWsHkPhWZbkWPNhPQ8R2MOHsurrQwKu6wDSkWErsMAA==";
} // namespace

TEST (Base64, DecodesOnlyPaddedStandardBase64)
{
    const struct
    {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        { "Zg==", "f" },
        { "Zm8=", "fo" },
        { "Zm9v", "foo" },
        { "+/+/", "\xfb\xff\xbf" },
        { "", std::nullopt },
        { "Zm9", std::nullopt },
        { "Zg=", std::nullopt },
        { "Z===", std::nullopt },
        { "Zm=v", std::nullopt },
        { "Zm9v\n", std::nullopt },
        { "Zm9v Zm9v", std::nullopt },
        { "-_-_", std::nullopt }, // the URL alphabet is not this one
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto decoded = decodeBase64 (c.text);
        // ASSERT stops the case before *c.bytes could be read from an empty optional.
        ASSERT_EQ (decoded.has_value(), c.bytes.has_value());

        if (decoded)
        {
            EXPECT_EQ (std::string (decoded->begin(), decoded->end()), *c.bytes);
            // Decoding is strict enough that every accepted text is exactly what encoding gives
            // back.
            EXPECT_EQ (encodeBase64 (*decoded), c.text);
        }
    }
}

TEST (UpdateKey, IsExactlyThirtyTwoBytesNamedByItsDigest)
{
    const auto key = UpdateKey::fromBase64 (rfcKey);
    ASSERT_TRUE (key);
    EXPECT_EQ (key->keyId(), rfcKeyId);

    // Empty text fails to decode; "Zm9v" decodes to 3 bytes and the signature to 64, so both miss
    // the 32-byte key length.
    EXPECT_FALSE (UpdateKey::fromBase64 (""));
    EXPECT_FALSE (UpdateKey::fromBase64 ("Zm9v"));
    EXPECT_FALSE (UpdateKey::fromBase64 (rfcSignature));
}

TEST (Seal, HoldsOnlyForTheKeysSignatureOverTheWholeArchive)
{
    testkit::TempFolder temp;
    const auto archive = temp.path() / "a.tar.xz";
    const auto key = *UpdateKey::fromBase64 (rfcKey);
    const auto good = rfcKeyId + "\n" + rfcSignature + "\n";

    testkit::writeFile (archive, "\x72");
    EXPECT_EQ (checkSeal (archive, good, key), Seal::good);
    // The final newline after the signature is optional.
    EXPECT_EQ (checkSeal (archive, rfcKeyId + "\n" + rfcSignature, key), Seal::good);

    auto otherBytes = *decodeBase64 (rfcSignature);
    // Flipping one bit keeps the signature valid base64 of the right length, so only verification
    // can reject it.
    otherBytes[10] ^= 1;
    const auto flipped = rfcKeyId + "\n" + encodeBase64 (otherBytes) + "\n";
    const struct
    {
        const char* why;
        std::string file;
        Seal seal;
    } cases[] = {
        { "no file", "", Seal::broken },
        { "one line", rfcKeyId + "\n", Seal::broken },
        { "three lines", good + "more\n", Seal::broken },
        { "short signature", rfcKeyId + "\nZm9v\n", Seal::broken },
        { "not base64", rfcKeyId + "\n" + std::string (88, '!') + "\n", Seal::broken },
        { "upper-case id", "39F713D0A644253F\n" + rfcSignature + "\n", Seal::broken },
        { "short id", "39f713d0\n" + rfcSignature + "\n", Seal::broken },
        { "wrong signature", flipped, Seal::broken },
        { "other key", "0123456789abcdef\n" + rfcSignature + "\n", Seal::otherKey },
        { "crlf", rfcKeyId + "\r\n" + rfcSignature + "\r\n", Seal::broken },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_EQ (checkSeal (archive, c.file, key), c.seal);
    }

    // The same signature over other bytes, or over nothing.
    testkit::writeFile (archive, "\x72\x72");
    // The signature binds the exact bytes, so the same file over "\x72\x72" or over an empty
    // archive is broken, as is a missing archive.
    EXPECT_EQ (checkSeal (archive, good, key), Seal::broken);
    testkit::writeFile (archive, "");
    EXPECT_EQ (checkSeal (archive, good, key), Seal::broken);
    EXPECT_EQ (checkSeal (temp.path() / "missing", good, key), Seal::broken);
}

// The signer writes its seal beside the archive as archive.sig. Verifying with another test key
// gives otherKey because that key's id differs from the one in the file.
TEST (Seal, AcceptsWhatATestKeySigns)
{
    testkit::TempFolder temp;
    const auto archive = temp.path() / "a.tar.xz";
    testkit::SigningKey signer;
    testkit::writeFile (archive, std::string (100000, 'z'));
    signer.sign (archive);

    const auto signature = testkit::readFile (archive.string() + ".sig");
    EXPECT_EQ (checkSeal (archive, signature, *UpdateKey::fromBase64 (signer.publicBase64())), Seal::good);

    testkit::SigningKey other;
    EXPECT_EQ (checkSeal (archive, signature, *UpdateKey::fromBase64 (other.publicBase64())), Seal::otherKey);
}

} // namespace n5::update

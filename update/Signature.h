#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace n5::update
{

using Bytes = std::vector<std::uint8_t>;

/** Standard base64 with padding; nothing when the text is not exactly that. */
std::optional<Bytes> decodeBase64 (std::string_view text);
std::string encodeBase64 (const Bytes& bytes);

/** A release's Ed25519 public key: the 32 raw bytes that bundle.json's "updateKey" holds in
    base64. */
class UpdateKey
{
public:
    /** Nothing unless the text is the base64 of exactly 32 bytes. */
    static std::optional<UpdateKey> fromBase64 (std::string_view text);

    /** The lower-case hex of the first 8 bytes of SHA-256 over the raw key. */
    std::string keyId() const;

    const Bytes& raw() const noexcept { return bytes; }

private:
    explicit UpdateKey (Bytes raw)
        : bytes (std::move (raw))
    {
    }
    Bytes bytes;
};

/** What the signature file says of an archive. */
enum class Seal
{
    good,    ///< signed by the key
    broken,  ///< no signature file, a malformed one, or a signature that does not hold
    otherKey ///< a well-formed signature by another key
};

/** Checks the detached signature (two lines: key id, base64 of the 64-byte Ed25519 signature
    over the archive's bytes) of the archive, an open plain file, against the key. Reads the
    archive only to verify. [any thread] */
Seal checkSeal (int archive, std::string_view signatureFile, const UpdateKey& key);

/** The same for the file at a path, opened without following a link. */
Seal checkSeal (const std::filesystem::path& archive, std::string_view signatureFile, const UpdateKey& key);

} // namespace n5::update

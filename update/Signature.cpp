/*
 * Checks a detached Ed25519 signature over an archive with OpenSSL, along with the base64 and
 * key-id helpers it relies on. checkSeal parses the two-line signature text, decodes the signature
 * with decodeBase64 and compares the key id with UpdateKey::keyId. Only then does it map the
 * archive through MappedFile and give all of its bytes to verify for a one-shot check.
 */
#include "update/Signature.h"

#include "update/SafeFolders.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>

namespace n5::update
{
namespace
{
constexpr std::size_t keySize = 32;
constexpr std::size_t signatureSize = 64;

bool isBase64Char (char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

struct KeyDeleter
{
    void operator() (EVP_PKEY* key) const noexcept { EVP_PKEY_free (key); }
};

struct ContextDeleter
{
    void operator() (EVP_MD_CTX* context) const noexcept { EVP_MD_CTX_free (context); }
};

// The archive's bytes, mapped read-only for the one-shot Ed25519 check.
class MappedFile
{
public:
    explicit MappedFile (int fd)
    {
        struct stat info
        {
        };

        // An empty, non-regular or unopened file leaves data null, and verify then treats the
        // check as failed.
        if (fd >= 0 && ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && info.st_size > 0)
        {
            size = static_cast<std::size_t> (info.st_size);
            void* mapped = ::mmap (nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            data = mapped == MAP_FAILED ? nullptr : mapped;
        }
    }

    ~MappedFile()
    {
        if (data != nullptr)
            ::munmap (data, size);
    }

    MappedFile (const MappedFile&) = delete;
    MappedFile& operator= (const MappedFile&) = delete;

    const unsigned char* bytes() const noexcept { return static_cast<const unsigned char*> (data); }
    std::size_t length() const noexcept { return size; }

private:
    void* data = nullptr;
    std::size_t size = 0;
};

bool verify (const MappedFile& archive, const Bytes& signature, const UpdateKey& key)
{
    std::unique_ptr<EVP_PKEY, KeyDeleter> publicKey (
        EVP_PKEY_new_raw_public_key (EVP_PKEY_ED25519, nullptr, key.raw().data(), key.raw().size()));
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context (EVP_MD_CTX_new());

    // Ed25519 takes no separate digest, so the init gets null for it and EVP_DigestVerify checks
    // the whole message in one call.
    return publicKey != nullptr && context != nullptr && archive.bytes() != nullptr && EVP_DigestVerifyInit (context.get(), nullptr, nullptr, nullptr, publicKey.get()) == 1 && EVP_DigestVerify (context.get(), signature.data(), signature.size(), archive.bytes(), archive.length()) == 1;
}
} // namespace

std::optional<Bytes> decodeBase64 (std::string_view text)
{
    // The length must be a multiple of 4: "TWE" is refused, "TWE=" is not.
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;

    const auto padding = text.ends_with ("==") ? 2u : text.ends_with ('=') ? 1u
                                                                           : 0u;
    const auto body = text.substr (0, text.size() - padding);

    // The padding is left out of the body, so an "=" anywhere else, or any whitespace, fails here.
    if (! std::all_of (body.begin(), body.end(), isBase64Char))
        return std::nullopt;

    // EVP_DecodeBlock gives 3 bytes for every 4 characters, padding included, so "TWE=" yields 3
    // and passes the check below. The byte the padding stands for is cut afterwards, leaving 2.
    Bytes bytes (text.size() / 4 * 3);
    const int length = EVP_DecodeBlock (bytes.data(), reinterpret_cast<const unsigned char*> (text.data()), static_cast<int> (text.size()));

    if (length < 0 || static_cast<std::size_t> (length) != bytes.size())
        return std::nullopt;

    bytes.resize (bytes.size() - padding);
    return bytes;
}

std::string encodeBase64 (const Bytes& bytes)
{
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. 32 bytes give 44 characters in a 45-byte buffer.
    std::string text ((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int length = EVP_EncodeBlock (reinterpret_cast<unsigned char*> (text.data()), bytes.data(), static_cast<int> (bytes.size()));
    text.resize (static_cast<std::size_t> (length));
    return text;
}

std::optional<UpdateKey> UpdateKey::fromBase64 (std::string_view text)
{
    auto bytes = decodeBase64 (text);

    // Exactly 32 bytes. Valid base64 of any other length is refused.
    if (! bytes || bytes->size() != keySize)
        return std::nullopt;

    return UpdateKey (std::move (*bytes));
}

std::string UpdateKey::keyId() const
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    EVP_Digest (bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);

    static constexpr char hex[] = "0123456789abcdef";
    std::string id;

    // Eight bytes at two hex digits each give the 16 characters that checkSeal expects.
    for (std::size_t i = 0; i < 8; ++i)
    {
        id += hex[digest[i] >> 4];
        id += hex[digest[i] & 0xf];
    }

    return id;
}

Seal checkSeal (int archive, std::string_view signatureFile, const UpdateKey& key)
{
    // Exactly two lines, the last line feed optional.
    if (signatureFile.ends_with ('\n'))
        signatureFile.remove_suffix (1);

    // After one trailing line feed is dropped, the first line feed splits the key id from the
    // signature. Any further line feed lands in the base64 and fails decodeBase64.
    const auto split = signatureFile.find ('\n');

    if (split == std::string_view::npos)
        return Seal::broken;

    const auto keyId = signatureFile.substr (0, split);
    const auto signature = decodeBase64 (signatureFile.substr (split + 1));

    if (keyId.size() != 16 || ! std::all_of (keyId.begin(), keyId.end(), [] (char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }) ||
        ! signature || signature->size() != signatureSize)
        return Seal::broken;

    // A well-formed file made with another key is reported as such, not as broken, before any byte
    // of the archive is read.
    if (keyId != key.keyId())
        return Seal::otherKey;

    // The mapping lasts only for this call.
    return verify (MappedFile (archive), *signature, key) ? Seal::good : Seal::broken;
}

Seal checkSeal (const std::filesystem::path& archive, std::string_view signatureFile, const UpdateKey& key)
{
    const Descriptor file (::open (archive.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    // A failed open passes -1, which MappedFile leaves unmapped, so the seal comes out broken.
    return checkSeal (file.get(), signatureFile, key);
}

} // namespace n5::update

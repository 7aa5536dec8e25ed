/*
 * Packs a serialised database into one enciphered container and opens it again. Seal writes the
 * header, then the ciphertext with its tag. To open a container, ReadSealParams checks the header
 * and gives the parameters that the key depends on, and Unseal deciphers with that key. The header
 * is authenticated along with the contents, so a change to any of its bytes makes Unseal fail.
 */
#include "platform/tabledb/sealed_file.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cstring>

namespace tabledb {
namespace {

constexpr std::uint8_t kMagic[8] = {'T', 'C', 'D', 'B', 'S', 'E', 'A', 'L'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// magic, version (u32), opslimit (u64), memlimit (u64), salt, nonce; integers little-endian.
constexpr std::size_t kHeaderSize = sizeof kMagic + 4 + 8 + 8 + 16 + kNonceSize;
// The version lies at 8, the work factors at 12 and 20, the salt at 28 and the nonce at 44, which
// makes a header of 68 bytes.
constexpr std::size_t kVersionAt = sizeof kMagic;
constexpr std::size_t kOpsAt = kVersionAt + 4;
constexpr std::size_t kMemAt = kOpsAt + 8;
constexpr std::size_t kSaltAt = kMemAt + 8;
constexpr std::size_t kNonceAt = kSaltAt + 16;

}  // namespace

bool LooksSealed(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

// The key must be valid and derived from these same params, because a later open derives it from
// what the header holds.
ByteVector Seal(std::span<const std::uint8_t> plain, const SealParams& params,
                const SecretKey& key) {
    ByteVector out(kHeaderSize + plain.size() + kTagSize);
    std::uint8_t* header = out.data();
    std::memcpy(header, kMagic, sizeof kMagic);
    PutLe(header + kVersionAt, kFormatVersion, 4);
    PutLe(header + kOpsAt, params.opsLimit, 8);
    PutLe(header + kMemAt, params.memLimit, 8);
    std::memcpy(header + kSaltAt, params.salt.data(), params.salt.size());
    // Filled in before enciphering, since the whole header, nonce included, is authenticated.
    // Commits reuse one key, so each call needs a nonce of its own.
    randombytes_buf(header + kNonceAt, kNonceSize);

    unsigned long long cipherSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + kHeaderSize, &cipherSize, plain.data(),
                                               plain.size(), header, kHeaderSize, nullptr,
                                               header + kNonceAt, key.data());
    out.resize(kHeaderSize + cipherSize);
    return out;
}

std::optional<SealParams> ReadSealParams(std::span<const std::uint8_t> sealed) {
    // The smallest container is 84 bytes, header and 16-byte tag around no contents; the size test
    // also keeps the header reads below in bounds.
    if (!SodiumReady() || sealed.size() < kHeaderSize + kTagSize || !LooksSealed(sealed)) {
        return std::nullopt;
    }
    if (GetLe(sealed.data() + kVersionAt, 4) != kFormatVersion) return std::nullopt;
    SealParams params;
    params.opsLimit = GetLe(sealed.data() + kOpsAt, 8);
    params.memLimit = GetLe(sealed.data() + kMemAt, 8);
    if (!EngineWorkFactors(params)) return std::nullopt;
    std::memcpy(params.salt.data(), sealed.data() + kSaltAt, params.salt.size());
    return params;
}

bool Unseal(std::span<const std::uint8_t> sealed, const SecretKey& key, std::uint8_t** plain,
            std::size_t* plainSize) {
    *plain = nullptr;
    *plainSize = 0;
    if (!key.valid() || sealed.size() < kHeaderSize + kTagSize) return false;
    const std::size_t cipherSize = sealed.size() - kHeaderSize;
    // The extra byte keeps the request above zero for empty contents, as sqlite3_malloc64(0) gives
    // null and would look like a failure. A 184-byte container has 116 bytes after the header, so
    // 101 are allocated for 100 of contents.
    auto* buffer = static_cast<std::uint8_t*>(sqlite3_malloc64(cipherSize - kTagSize + 1));
    if (buffer == nullptr) return false;
    unsigned long long size = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            buffer, &size, nullptr, sealed.data() + kHeaderSize, cipherSize, sealed.data(),
            kHeaderSize, sealed.data() + kNonceAt, key.data()) != 0) {
        sqlite3_free(buffer);
        return false;
    }
    *plain = buffer;
    *plainSize = size;
    return true;
}

}  // namespace tabledb

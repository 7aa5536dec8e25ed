#pragma once
// The enciphered container of a table-database file with an access password: a header (magic,
// format version, key-derivation parameters, salt, nonce), then the serialised database,
// enciphered and authenticated as a whole, with the header as additional data.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tabledb {

using ByteVector = std::vector<std::uint8_t>;

// A derived key in locked memory, zeroed when destroyed.
class SecretKey {
public:
    static constexpr std::size_t kSize = 32;
    SecretKey();
    ~SecretKey();
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;

    bool valid() const { return bytes_ != nullptr; }
    std::uint8_t* data() { return bytes_; }
    const std::uint8_t* data() const { return bytes_; }

private:
    std::uint8_t* bytes_ = nullptr;
};

// Key-derivation settings and salt of one file; kept while it is open so that commits reuse the
// key.
struct SealParams {
    std::uint64_t opsLimit = 0;
    std::uint64_t memLimit = 0;
    std::array<std::uint8_t, 16> salt{};
};

// True when the bytes begin like an enciphered container.
bool LooksSealed(std::span<const std::uint8_t> bytes);

// Fresh parameters (random salt, the engine's own work factors).
std::optional<SealParams> NewSealParams();

// Derives the key for these parameters; false when memory runs out.
bool DeriveKey(const std::string& password, const SealParams& params, SecretKey& key);

// Enciphers the plain bytes under the key with a fresh nonce.
ByteVector Seal(std::span<const std::uint8_t> plain, const SealParams& params,
                const SecretKey& key);

// Reads the parameters from a container's header; nullopt when it is no container of ours or its
// work factors are not exactly those the engine writes (the algorithm is fixed by the version).
std::optional<SealParams> ReadSealParams(std::span<const std::uint8_t> sealed);

// Deciphers a container with a key derived for its parameters; false when it is damaged or the
// key is wrong. The plain bytes go to a buffer from sqlite3_malloc64 that the caller owns.
bool Unseal(std::span<const std::uint8_t> sealed, const SecretKey& key, std::uint8_t** plain,
            std::size_t* plainSize);

}  // namespace tabledb

#pragma once
// The key of an enciphered table-database file: Argon2id over the access password and the file's
// salt with the engine's fixed work factors. Shared by the engine and the key helper program.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabledb {

// Little-endian integers of the given number of bytes, as the file header and a key request hold
// them.
inline void PutLe(std::uint8_t* at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline std::uint64_t GetLe(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint64_t{at[i]} << (8 * i);
    return value;
}

// libsodium initialised, once per process.
bool SodiumReady();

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
    bool operator==(const SealParams&) const = default;
};

// True when the work factors are exactly those the engine writes, about 35 ms on a current
// desktop. Others are refused before any work is done, so a crafted header cannot make an open
// costly.
bool EngineWorkFactors(const SealParams& params);

// Fresh parameters (random salt, the engine's own work factors).
std::optional<SealParams> NewSealParams();

// Derives the key for these parameters; false when memory runs out.
bool DeriveKey(const std::string& password, const SealParams& params, SecretKey& key);

// What the key helper program reads on its standard input: the parameters and the password.
std::vector<std::uint8_t> EncodeKeyRequest(const SealParams& params, const std::string& password);
// Reads a request back; false when the bytes are no whole request with the engine's work factors.
bool DecodeKeyRequest(const std::vector<std::uint8_t>& bytes, SealParams& params,
                      std::string& password);

}  // namespace tabledb

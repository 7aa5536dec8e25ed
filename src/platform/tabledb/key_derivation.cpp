/*
 * Turns a password and salt into a 32-byte key with Argon2id, and packs the same inputs into one
 * flat byte request for the helper process. NewSealParams draws the salt that DeriveKey later
 * uses. EncodeKeyRequest and DecodeKeyRequest share one layout, so a change to either must be made
 * in both. Key allocation, salt generation and derivation all wait on SodiumReady.
 */
#include "platform/tabledb/key_derivation.h"

#include <sodium.h>

#include <algorithm>

namespace tabledb {
namespace {

// Changing either work factor makes EngineWorkFactors refuse files sealed with the old ones.
constexpr std::uint64_t kOpsLimit = 2;
constexpr std::uint64_t kMemLimit = 16u << 20;
// The longest password a key request carries.
constexpr std::size_t kMaxPasswordSize = 4096;

static_assert(sizeof(SealParams{}.salt) == crypto_pwhash_SALTBYTES);
static_assert(SecretKey::kSize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

}  // namespace

// sodium_init gives 1 when the library is already initialised, so only a negative result is a
// failure. The static keeps the first outcome, a failure included.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// bytes_ stays null when sodium or the allocation fails, so valid() must be tested before data()
// is used.
SecretKey::SecretKey() {
    if (SodiumReady()) bytes_ = static_cast<std::uint8_t*>(sodium_malloc(kSize));
}

SecretKey::~SecretKey() {
    if (bytes_ != nullptr) sodium_free(bytes_);  // zeroes and unlocks the memory
}

bool EngineWorkFactors(const SealParams& params) {
    return params.opsLimit == kOpsLimit && params.memLimit == kMemLimit;
}

std::optional<SealParams> NewSealParams() {
    if (!SodiumReady()) return std::nullopt;
    SealParams params;
    params.opsLimit = kOpsLimit;
    params.memLimit = kMemLimit;
    randombytes_buf(params.salt.data(), params.salt.size());
    return params;
}

bool DeriveKey(const std::string& password, const SealParams& params, SecretKey& key) {
    if (!SodiumReady() || !key.valid()) return false;
    return crypto_pwhash(key.data(), SecretKey::kSize, password.data(), password.size(),
                         params.salt.data(), params.opsLimit, params.memLimit,
                         crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// opslimit (u64), memlimit (u64), salt, password length (u32), password; little-endian.
std::vector<std::uint8_t> EncodeKeyRequest(const SealParams& params, const std::string& password) {
    std::vector<std::uint8_t> out(8 + 8 + params.salt.size() + 4 + password.size());
    std::uint8_t* at = out.data();
    PutLe(at, params.opsLimit, 8);
    PutLe(at + 8, params.memLimit, 8);
    std::copy(params.salt.begin(), params.salt.end(), at + 16);
    PutLe(at + 16 + params.salt.size(), password.size(), 4);
    std::copy(password.begin(), password.end(), at + 16 + params.salt.size() + 4);
    return out;
}

bool DecodeKeyRequest(const std::vector<std::uint8_t>& bytes, SealParams& params,
                      std::string& password) {
    // 8 + 8 + 16 + 4 = 36 bytes, so a 10-byte password makes a request of 46.
    constexpr std::size_t kFixed = 8 + 8 + sizeof params.salt + 4;
    if (bytes.size() < kFixed) return false;
    const std::uint8_t* at = bytes.data();
    params.opsLimit = GetLe(at, 8);
    params.memLimit = GetLe(at + 8, 8);
    std::copy(at + 16, at + 16 + params.salt.size(), params.salt.begin());
    const std::uint64_t length = GetLe(at + 16 + params.salt.size(), 4);
    // The size must match exactly, which refuses both a cut-off request and one with trailing
    // bytes. On refusal params is already overwritten, while password is untouched.
    if (!EngineWorkFactors(params) || length > kMaxPasswordSize ||
        bytes.size() != kFixed + length) {
        return false;
    }
    password.assign(reinterpret_cast<const char*>(at + kFixed), static_cast<std::size_t>(length));
    return true;
}

}  // namespace tabledb

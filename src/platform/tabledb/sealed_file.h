#pragma once
// The enciphered container of a table-database file with an access password: a header (magic,
// format version, key-derivation parameters, salt, nonce), then the serialised database,
// enciphered and authenticated as a whole, with the header as additional data.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/tabledb/key_derivation.h"

namespace tabledb {

using ByteVector = std::vector<std::uint8_t>;

// True when the bytes begin like an enciphered container.
bool LooksSealed(std::span<const std::uint8_t> bytes);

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

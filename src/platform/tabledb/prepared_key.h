#pragma once
// A key derived ahead. The costly derivation of an enciphered file's key runs in a helper
// process while the program does other work, and the open that needs the key takes it from
// there. A process rather than a thread: measured on a virtual machine, a busy thread in the
// program's own process doubled the time the window system's set-up took, a busy process beside
// it did not.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "platform/tabledb/key_derivation.h"

namespace tabledb {

// The helper program, built beside the program that starts it.
inline constexpr char kKeyHelperName[] = "taxcalc-derive-key";

// Starts the helper deriving the key for the settings and salt in the file's header under the
// password; nothing happens for a file that cannot be read or is not enciphered, or when the
// helper cannot be started. A key prepared earlier and not taken is dropped.
void PrepareKey(const std::string& path, const std::string& password, const std::string& helper);
// The same for a file that is about to be written with these bytes.
void PrepareKeyForBytes(std::span<const std::uint8_t> bytes, const std::string& password,
                        const std::string& helper);

// Gives the prepared key when it was asked for under this password with exactly these settings
// and salt and the helper delivered it within the wait (the derivation takes some 30 ms);
// false otherwise, and the caller derives the key itself. A prepared key is given once: the
// first call takes or drops it.
inline constexpr std::chrono::milliseconds kKeyHelperWait{10000};
bool TakePreparedKey(const std::string& password, const SealParams& params, SecretKey& key,
                     std::chrono::milliseconds wait = kKeyHelperWait);

}  // namespace tabledb

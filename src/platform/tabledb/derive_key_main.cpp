// taxcalc-derive-key: derives the key of an enciphered table-database file in a process of its
// own, so that the program starting up goes on with its own work meanwhile. Reads a key request
// (settings, salt and password) on standard input and writes the key to standard output.

#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/tabledb/key_derivation.h"

namespace {

// A request is small; more than this is no request.
constexpr std::size_t kMaxRequestSize = 8192;

bool ReadRequest(std::vector<std::uint8_t>& bytes) {
    std::uint8_t buffer[1024];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > kMaxRequestSize) return false;
    }
}

bool WriteAll(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t put = write(STDOUT_FILENO, data, size);
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

int main() {
    using namespace tabledb;
    std::vector<std::uint8_t> request;
    SealParams params;
    std::string password;
    const bool read = ReadRequest(request) && DecodeKeyRequest(request, params, password);
    sodium_memzero(request.data(), request.size());
    if (!read) return 2;
    SecretKey key;
    const bool derived = DeriveKey(password, params, key);
    sodium_memzero(password.data(), password.size());
    if (!derived) return 1;
    return WriteAll(key.data(), SecretKey::kSize) ? 0 : 1;
}

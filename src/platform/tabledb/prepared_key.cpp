/*
 * Has a child process derive a key and hands the result over once. PrepareKey reads the file and
 * passes its bytes to PrepareKeyForBytes, which replaces whatever the single process-wide
 * Preparation held. The request goes to the child through one pipe and the key comes back through
 * another. TakePreparedKey waits for the key, reaps the child and compares password and parameters
 * with those asked for. One mutex covers starting and taking, so a start on another thread waits
 * while a take is in progress.
 */
#include "platform/tabledb/prepared_key.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/tabledb/file_io.h"
#include "platform/tabledb/sealed_file.h"

extern char** environ;

namespace tabledb {
namespace {

using PasswordDigest = std::array<std::uint8_t, crypto_generichash_BYTES>;

// An unkeyed hash, so that Take can compare passwords without the object keeping the plain text.
PasswordDigest Digest(const std::string& password) {
    PasswordDigest digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(password.data()), password.size(),
                       nullptr, 0);
    return digest;
}

// Reads exactly size bytes, waiting at most until the deadline.
bool ReadAll(int fd, std::uint8_t* data, std::size_t size,
             std::chrono::steady_clock::time_point deadline) {
    while (size > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Less than a millisecond left truncates to 0 and counts as expired. The remainder is
        // worked out anew on each pass, so interruptions and partial reads do not extend the wait.
        if (left.count() <= 0) return false;
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t got = read(fd, data, size);
        if (got < 0 && errno == EINTR) continue;
        // End of file here means the helper ended without delivering a whole key.
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The key helper at work: its process, the end of the pipe its key comes through, and what it
// was asked for (the password only as a digest).
class Preparation {
public:
    ~Preparation() { Drop(); }

    void Start(std::span<const std::uint8_t> bytes, const std::string& password,
               const std::string& helper) {
        // Dropped before any check, so a failed start leaves no earlier key to be taken.
        Drop();
        if (!SodiumReady() || !LooksSealed(bytes)) return;
        const std::optional<SealParams> params = ReadSealParams(bytes);
        if (!params) return;
        std::vector<std::uint8_t> request = EncodeKeyRequest(*params, password);
        const bool spawned = Spawn(helper, request);
        // The request holds the password in plain, so it is wiped whether or not the helper
        // started.
        sodium_memzero(request.data(), request.size());
        if (!spawned) return;
        params_ = *params;
        digest_ = Digest(password);
    }

    bool Take(const std::string& password, const SealParams& params, SecretKey& key,
              std::chrono::milliseconds wait) {
        if (pid_ <= 0) return false;
        const bool read = key.valid() && ReadAll(keyPipe_, key.data(), SecretKey::kSize,
                                                 std::chrono::steady_clock::now() + wait);
        // A helper that is late or failed is ended; the caller derives the key itself.
        if (!read) kill(pid_, SIGKILL);
        int status = 0;
        // A whole key is not enough: the helper must also have exited by itself with status 0.
        const bool ended = Reap(status) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        pid_ = 0;  // reaped: its number may belong to another process from now on
        const bool usable =
            read && ended && params_ == params &&
            sodium_memcmp(digest_.data(), Digest(password).data(), digest_.size()) == 0;
        // The bytes read may be part of a key, or a key for another password or salt, so the
        // caller's buffer must not keep them.
        if (!usable && key.valid()) sodium_memzero(key.data(), SecretKey::kSize);
        Drop();
        return usable;
    }

private:
    // The request is written into the pipe before the helper starts, so no write can meet a
    // pipe whose reader has gone (a request is far smaller than a pipe's buffer).
    bool Spawn(const std::string& helper, const std::vector<std::uint8_t>& request) {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return false;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return false;
        }
        const bool written =
            write(in[1], request.data(), request.size()) == static_cast<ssize_t>(request.size());
        // The helper reads its input until end of file, so it would wait for ever if this writing
        // end stayed open.
        close(in[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicates on standard input and output survive the exec, while the O_CLOEXEC
        // originals close themselves in the child.
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        std::string program = helper;
        char* args[] = {program.data(), nullptr};
        pid_t pid = 0;
        const bool spawned =
            written && posix_spawn(&pid, helper.c_str(), &actions, nullptr, args, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        // With the parent's copy closed, a helper that exits early shows up as end of file in
        // ReadAll instead of a wait until the deadline.
        close(out[1]);
        if (!spawned) {
            close(out[0]);
            return false;
        }
        pid_ = pid;
        keyPipe_ = out[0];
        return true;
    }

    bool Reap(int& status) {
        for (;;) {
            const pid_t got = waitpid(pid_, &status, 0);
            if (got == pid_) return true;
            if (got < 0 && errno == EINTR) continue;
            return false;
        }
    }

    // Does nothing harmful when nothing is prepared, as -1 and 0 mark an absent pipe and process.
    // After Take has reaped the helper, only the pipe and the record are left to clear.
    void Drop() {
        if (keyPipe_ >= 0) close(keyPipe_);
        keyPipe_ = -1;
        if (pid_ > 0) {
            int status = 0;
            kill(pid_, SIGKILL);
            Reap(status);
        }
        pid_ = 0;
        params_.reset();
        sodium_memzero(digest_.data(), digest_.size());
    }

    pid_t pid_ = 0;
    int keyPipe_ = -1;
    std::optional<SealParams> params_;
    PasswordDigest digest_{};
};

std::mutex preparationMutex;

// Built on first use; its destructor at normal process exit ends a helper whose key was not taken.
Preparation& Prepared() {
    static Preparation preparation;
    return preparation;
}

}  // namespace

void PrepareKey(const std::string& path, const std::string& password, const std::string& helper) {
    std::vector<std::uint8_t> bytes;
    FileIdentity identity;
    // A file that cannot be read still drops a key prepared earlier.
    if (!ReadRegularFile(path, bytes, identity)) bytes.clear();
    PrepareKeyForBytes(bytes, password, helper);
}

void PrepareKeyForBytes(std::span<const std::uint8_t> bytes, const std::string& password,
                        const std::string& helper) {
    std::lock_guard lock(preparationMutex);
    Prepared().Start(bytes, password, helper);
}

bool TakePreparedKey(const std::string& password, const SealParams& params, SecretKey& key,
                     std::chrono::milliseconds wait) {
    std::lock_guard lock(preparationMutex);
    return Prepared().Take(password, params, key, wait);
}

}  // namespace tabledb

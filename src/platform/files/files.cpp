/*
 * Handles whole files through POSIX calls and keeps one cached program folder for building paths.
 * The folder comes from /proc/self/exe on first use unless it was set before, and a mutex guards
 * it together with its known flag. A write goes to a temporary file in the target's own folder, is
 * flushed, and takes the final name by rename. Reads and writes report failure as false; an
 * executable folder that cannot be found becomes ".".
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>

namespace {

std::mutex g_folderMutex;
std::string g_programFolder;
bool g_programFolderKnown = false;

// A lone "/" is kept, since removing it would turn the root into an empty, relative path.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string FolderOfExecutable() {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    const std::string exe(path, static_cast<size_t>(length));
    const size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : exe.substr(0, slash);
}

// The folder and the bare name of a path, "." when it names no folder.
std::string FolderOf(const std::string& fileName) {
    const size_t slash = fileName.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : fileName.substr(0, slash);
}

bool WriteAll(int fd, const Bytes& bytes) {
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is repeated.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Creates a new, empty file beside fileName under a name no other writer uses.
int CreateTempFile(const std::string& fileName, std::string& tempName) {
    static std::atomic<unsigned> counter{0};
    const std::string folder = FolderOf(fileName);
    // For a bare name rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string base = fileName.substr(fileName.rfind('/') + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = (folder == "/" ? "" : folder) + "/." + base + ".tmp" + std::to_string(getpid()) +
                   "-" + std::to_string(counter++);
        const int fd = open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; other errors, such as a missing folder,
        // would come again.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::string GetProgramFolder() {
    std::lock_guard lock(g_folderMutex);
    if (!g_programFolderKnown) {
        g_programFolder = FolderOfExecutable();
        g_programFolderKnown = true;
    }
    return g_programFolder;
}

void SetProgramFolder(const std::string& folder) {
    std::lock_guard lock(g_folderMutex);
    g_programFolder = WithoutTrailingSlash(folder);
    g_programFolderKnown = true;
}

std::string GetExecutableFolder() {
    return FolderOfExecutable();
}

std::string ProgramFile(const std::string& name) {
    return GetProgramFolder() + "/" + name;
}

bool FileExists(const std::string& fileName) {
    // stat follows links, so a link to a file counts as existing and a dangling one does not.
    struct stat info;
    return !fileName.empty() && stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

Bytes ToBytes(std::span<const std::uint8_t> data) {
    return Bytes(data.begin(), data.end());
}

bool WriteBytesToFile(const std::string& fileName, const Bytes& bytes) {
    if (fileName.empty() || fileName.back() == '/') return false;
    // Only a regular file is replaced: a folder, pipe or device in the way stays as it is.
    struct stat old;
    const bool replacing = stat(fileName.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return false;
    std::string tempName;
    const int fd = CreateTempFile(fileName, tempName);
    if (fd < 0) return false;
    // A replaced file keeps its permissions; a new one gets the usual ones (0666 less the umask).
    if (replacing) fchmod(fd, old.st_mode & 07777);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    // close comes first in the condition so that it runs even after a failed write.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(tempName.c_str(), fileName.c_str()) == 0;
    if (!ok) {
        unlink(tempName.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool ReadBytesFromFile(const std::string& fileName, Bytes& bytes) {
    bytes.clear();
    // Opened without waiting, so that a named pipe never blocks; only a regular file is read.
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    Bytes result;
    // The size is only a hint for the reservation; the loop reads to the end even if the file
    // grows meanwhile.
    if (info.st_size > 0) result.reserve(static_cast<size_t>(info.st_size));
    std::uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        result.insert(result.end(), buffer, buffer + n);
    }
    close(fd);
    if (ok) bytes = std::move(result);
    return ok;
}

bool RemoveFile(const std::string& fileName) {
    // lstat looks at the link itself, so a link to a folder can be removed while the folder stays.
    struct stat info;
    if (fileName.empty() || lstat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    return unlink(fileName.c_str()) == 0;
}

#include "files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace zeridud {

namespace {

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: on some file systems a failed write shows only here.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string ParentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    auto slash = target.find_last_of('/');
    std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    // Kept short so that the extra suffix cannot push a long name past the file system's limit.
    std::string base = (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 200);
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return folder + "." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
           "-" + std::to_string(static_cast<unsigned long long>(ticks) % 1000000);
}

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename itself has already happened
    ::close(fd);
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = why;
        return std::nullopt;
    };
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fail(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(std::strerror(errno));
    // A device or pipe could deliver bytes without end; our files are always regular files.
    if (S_ISDIR(st.st_mode)) return fail(std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");

    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(done + 4096);  // the file may have grown meanwhile
        ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, int* errorCode) {
    auto fail = [&](int code) {
        if (errorCode) *errorCode = code;
        return false;
    };
    if (path.empty()) return fail(ENOENT);

    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode)) return fail(EISDIR);

    std::string temporary;
    int fdValue = -1;
    for (int attempt = 0; attempt < 100 && fdValue < 0; ++attempt) {
        temporary = TemporaryName(target);
        fdValue = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fdValue < 0 && errno != EEXIST) return fail(errno);
    }
    if (fdValue < 0) return fail(EEXIST);
    Fd fd(fdValue);

    auto failAndRemove = [&](int code) {
        ::unlink(temporary.c_str());
        return fail(code);
    };
    if (existed) ::fchmod(fd.get(), st.st_mode & 07777);  // a failure here loses nothing
    if (!WriteAll(fd.get(), bytes)) return failAndRemove(errno);
    if (::fsync(fd.get()) != 0) return failAndRemove(errno);
    if (!fd.Close()) return failAndRemove(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return failAndRemove(errno);
    SyncFolder(ParentFolder(target));
    return true;
}

std::string DescribeWriteError(int errorCode) {
    switch (errorCode) {
        case ENOENT:
        case ENOTDIR:
            return "Folder docelowy nie istnieje.";
        case EACCES:
        case EPERM:
            return "Brak uprawnień do zapisu.";
        case ENOSPC:
        case EDQUOT:
            return "Brak miejsca na dysku.";
        case EFBIG:
            return "Plik jest za duży.";
        case EISDIR:
            return "Pod tą nazwą jest folder.";
        case EROFS:
            return "Nośnik jest tylko do odczytu.";
        case ENAMETOOLONG:
            return "Nazwa pliku jest za długa.";
        default:
            return "Błąd systemu nr " + std::to_string(errorCode) + ".";
    }
}

}  // namespace zeridud

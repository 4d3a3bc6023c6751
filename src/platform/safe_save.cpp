#include "platform/safe_save.hpp"

#include "platform/safe_save_writer.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

int RealSaveSystem::statMode(const char* path, std::uint32_t& mode) {
    struct stat info {};
    if (::stat(path, &info) != 0) {
        return -1;
    }
    mode = info.st_mode;
    return 0;
}

int RealSaveSystem::open(const char* path, int flags, std::uint32_t mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}

int RealSaveSystem::fchmod(int fd, std::uint32_t mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode));
}

long RealSaveSystem::write(int fd, const std::uint8_t* data, std::size_t size) {
    return ::write(fd, data, size);
}

int RealSaveSystem::fsync(int fd) {
    return ::fsync(fd);
}

int RealSaveSystem::startWriteback(int fd, std::uint64_t offset, std::uint64_t length) {
    return ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length),
                             SYNC_FILE_RANGE_WRITE);
}

int RealSaveSystem::close(int fd) {
    return ::close(fd);
}

int RealSaveSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int RealSaveSystem::unlink(const char* path) {
    return ::unlink(path);
}

std::uint64_t RealSaveSystem::randomNumber() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

namespace {

// Names taken by something else are skipped; this many in a row means something is wrong.
constexpr int NameAttempts = 100;

// A save that has written this much itself writes the rest on a thread of its own; a small
// file, written in one go, never starts one.
constexpr std::uint64_t WrittenBeforeThread = 64 * 1024;

// The temporary files of saves under way in this process. The program ends at a key wait on
// Ctrl+C through exit(), which runs no destructor: what a save had begun is removed then, as
// its abandon() would have. Each entry is kept with its process, so a forked child that exits
// never removes its parent's files.
class PendingTemporaries {
  public:
    static PendingTemporaries& instance() {
        static PendingTemporaries* pending = [] {
            auto* made = new PendingTemporaries; // lives until the very end, past every static
            std::atexit([] { instance().removeAll(); });
            return made;
        }();
        return *pending;
    }
    void add(const std::filesystem::path& path) {
        const std::lock_guard lock(mutex_);
        paths_.insert({::getpid(), path.string()});
    }
    void remove(const std::filesystem::path& path) {
        const std::lock_guard lock(mutex_);
        paths_.erase({::getpid(), path.string()});
    }

  private:
    void removeAll() {
        const std::lock_guard lock(mutex_);
        for (const auto& [process, path] : paths_) {
            if (process == ::getpid()) {
                ::unlink(path.c_str());
            }
        }
        paths_.clear();
    }
    std::mutex mutex_;
    std::set<std::pair<pid_t, std::string>> paths_;
};

SaveResult failure(int error) {
    return SaveResult{false, std::strerror(error != 0 ? error : EIO)};
}

std::filesystem::path temporaryName(const std::filesystem::path& target, SaveSystem& system) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.new",
                  static_cast<unsigned long long>(system.randomNumber() & 0xFFFFFFFFFFFFull));
    return target.parent_path() / ("." + target.filename().string() + suffix);
}

} // namespace

SaveResult flushFolder(const std::filesystem::path& folder, SaveSystem& system) {
    const std::filesystem::path where = folder.empty() ? "." : folder;
    const int fd = system.open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        // A folder one may write into but not read cannot be opened to flush it. The new file
        // is in place; calling that a failure would only make the caller save it again.
        if (errno == EACCES || errno == EPERM) {
            return SaveResult{true, {}};
        }
        return failure(errno);
    }
    if (system.fsync(fd) != 0) {
        const int error = errno;
        system.close(fd);
        // Some file systems cannot flush a folder at all; there is nothing more to wait for.
        if (error == EINVAL || error == ENOTSUP) {
            return SaveResult{true, {}};
        }
        return failure(error);
    }
    system.close(fd);
    return SaveResult{true, {}};
}

SaveResult flushFolder(const std::filesystem::path& folder) {
    RealSaveSystem system;
    return flushFolder(folder, system);
}

SaveResult saveFileSafely(const std::filesystem::path& target,
                          std::span<const std::uint8_t> content) {
    RealSaveSystem system;
    return saveFileSafely(target, content, system);
}

SaveResult saveFileSafely(const std::filesystem::path& target,
                          std::span<const std::uint8_t> content, SaveSystem& system) {
    SafeSaveStream stream(system);
    auto result = stream.begin(target);
    if (result) {
        result = stream.write(content);
    }
    return result ? stream.commit() : result;
}

SafeSaveStream::SafeSaveStream() : system_(&real_) {}

SafeSaveStream::SafeSaveStream(SaveSystem& system) : system_(&system) {}

SafeSaveStream::~SafeSaveStream() {
    abandon();
}

SaveResult SafeSaveStream::fail(int error) {
    abandon();
    return failure(error);
}

void SafeSaveStream::abandon() {
    if (fd_ < 0) {
        return;
    }
    background_.reset(); // no call of its own comes after this
    file_.reset();
    system_->close(fd_);
    fd_ = -1;
    system_->unlink(temporary_.c_str());
    PendingTemporaries::instance().remove(temporary_);
}

SaveResult SafeSaveStream::begin(const std::filesystem::path& target) {
    abandon();
    if (target.empty() || !target.has_filename()) {
        return failure(ENOENT);
    }
    std::error_code ec;
    target_ = std::filesystem::weakly_canonical(target, ec);
    if (ec || target_.empty()) {
        target_ = target;
    }
    std::uint32_t oldMode = 0;
    const bool replacing = system_->statMode(target_.c_str(), oldMode) == 0;
    if (replacing && S_ISDIR(oldMode)) {
        return failure(EISDIR);
    }
    if (!replacing && errno != ENOENT) {
        return failure(errno);
    }
    for (int attempt = 0; attempt < NameAttempts && fd_ < 0; ++attempt) {
        temporary_ = temporaryName(target_, *system_);
        fd_ = system_->open(temporary_.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            return failure(errno);
        }
    }
    if (fd_ < 0) {
        return failure(EEXIST);
    }
    PendingTemporaries::instance().add(temporary_);
    file_ = std::make_unique<SaveFileOutput>(*system_, fd_);
    // The new file is created with the umask applied; a replaced one keeps the old mode exactly.
    if (replacing && system_->fchmod(fd_, oldMode & 07777) != 0) {
        return fail(errno);
    }
    return SaveResult{true, {}};
}

// What every write does around its own part: the thread started once the save is large, and
// the answer given as a result.
template <typename Part> SaveResult SafeSaveStream::writeWith(std::size_t* written, Part part) {
    std::size_t done = 0;
    if (written != nullptr) {
        *written = 0;
    }
    if (fd_ < 0) {
        return failure(EBADF);
    }
    if (!background_ && file_->written() >= WrittenBeforeThread) {
        background_ = BackgroundWriter::start(*file_);
    }
    // After a failure the temporary file stays: the caller may try the rest again or abandon.
    const int error = part(done);
    if (written != nullptr) {
        *written = done;
    }
    return error == 0 ? SaveResult{true, {}} : failure(error);
}

SaveResult SafeSaveStream::write(std::span<const std::uint8_t> content, std::size_t* written) {
    return writeWith(written, [&](std::size_t& done) {
        return background_ ? background_->write(content, done) : file_->write(content, done);
    });
}

SaveResult SafeSaveStream::writeTaking(SaveBytes& bytes, std::size_t* written) {
    auto result = writeWith(written, [&](std::size_t& done) {
        return background_ ? background_->take(bytes, done) : file_->write(bytes, done);
    });
    if (result) {
        bytes.clear();
    }
    return result;
}

SaveResult SafeSaveStream::waitUntilWritten() {
    if (fd_ < 0) {
        return failure(EBADF);
    }
    const int error = background_ ? background_->waitUntilWritten() : 0;
    return error == 0 ? SaveResult{true, {}} : failure(error);
}

SaveResult SafeSaveStream::commit() {
    if (fd_ < 0) {
        return failure(EBADF);
    }
    if (background_) {
        const int error = background_->stop();
        background_.reset();
        if (error != 0) {
            return fail(error);
        }
    }
    file_.reset();
    if (system_->fsync(fd_) != 0) {
        return fail(errno);
    }
    const int fd = fd_;
    fd_ = -1;
    PendingTemporaries::instance().remove(temporary_);
    if (system_->close(fd) != 0) {
        const int error = errno;
        system_->unlink(temporary_.c_str());
        return failure(error);
    }
    if (system_->rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        system_->unlink(temporary_.c_str());
        return failure(error);
    }
    return flushFolder(target_.parent_path(), *system_);
}

} // namespace platform

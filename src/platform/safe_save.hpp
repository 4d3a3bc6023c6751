#pragma once

#include "platform/save_bytes.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

struct [[nodiscard]] SaveResult {
    bool saved = false;
    std::string reason; // the system's text for what failed, e.g. "No space left on device"
    explicit operator bool() const { return saved; }
};

// The system calls a safe save makes, so that a test can fail, stop or watch any one of them.
// Each answers as the system call of its name does: -1 with errno set on failure.
class SaveSystem {
  public:
    virtual ~SaveSystem() = default;
    // The permission bits and kind (st_mode) of what `path` names, following links.
    virtual int statMode(const char* path, std::uint32_t& mode) = 0;
    virtual int open(const char* path, int flags, std::uint32_t mode) = 0;
    virtual int fchmod(int fd, std::uint32_t mode) = 0;
    virtual long write(int fd, const std::uint8_t* data, std::size_t size) = 0;
    virtual int fsync(int fd) = 0;
    // Asks the system to start writing out `length` bytes at `offset` without waiting for them;
    // only a hint, so that the flush at the end has less left to wait for.
    virtual int startWriteback(int fd, std::uint64_t offset, std::uint64_t length) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    // Where the temporary names come from.
    virtual std::uint64_t randomNumber() = 0;
};

class RealSaveSystem : public SaveSystem {
  public:
    int statMode(const char* path, std::uint32_t& mode) override;
    int open(const char* path, int flags, std::uint32_t mode) override;
    int fchmod(int fd, std::uint32_t mode) override;
    long write(int fd, const std::uint8_t* data, std::size_t size) override;
    int fsync(int fd) override;
    int startWriteback(int fd, std::uint64_t offset, std::uint64_t length) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
    std::uint64_t randomNumber() override;
};

// Writes `content` whole to a temporary file of its own beside the target (created afresh, never
// through a link), flushes it, renames it over the target and flushes the folder. A target
// reached through a link is replaced where it really is, and an existing target keeps its mode.
// On a failure before the rename the temporary file is removed and the target is as it was; a
// failure to flush the folder after the rename is reported too, though the new file is then
// already in place, except that a folder one may not read is saved into without its flush.
SaveResult saveFileSafely(const std::filesystem::path& target,
                          std::span<const std::uint8_t> content);

// Takes a folder's new and renamed entries to the disk. A file system that cannot flush a
// folder, or a folder one may write into but not read, is no failure: there is nothing more
// to wait for.
SaveResult flushFolder(const std::filesystem::path& folder);
SaveResult flushFolder(const std::filesystem::path& folder, SaveSystem& system);
SaveResult saveFileSafely(const std::filesystem::path& target,
                          std::span<const std::uint8_t> content, SaveSystem& system);

class BackgroundWriter;
class SaveFileOutput;

// The same save for a file written piece by piece: nothing replaces the target until
// `commit`, and a save that is never committed (or fails) removes its temporary file. Once a
// save has grown past its first large piece, the rest is written by a thread of its own while
// the caller goes on; the calls below answer as they would if the caller wrote it itself.
class SafeSaveStream {
  public:
    SafeSaveStream();
    explicit SafeSaveStream(SaveSystem& system);
    ~SafeSaveStream();
    SafeSaveStream(const SafeSaveStream&) = delete;
    SafeSaveStream& operator=(const SafeSaveStream&) = delete;

    SaveResult begin(const std::filesystem::path& target);
    // Writes all of `content`, or fails with the reason; `written` tells how much was taken. A
    // failure of bytes taken before is told at the next call, with none of the new bytes
    // taken, and the call after it writes the failed rest again first: calling again is the
    // retry.
    SaveResult write(std::span<const std::uint8_t> content, std::size_t* written = nullptr);
    // The same for bytes the caller has no more use for: `bytes` is left empty, with room of its
    // own, and a save written behind its caller takes them over instead of copying them. On a
    // failure they are the caller's as they were, `written` telling how much went out.
    SaveResult writeTaking(SaveBytes& bytes, std::size_t* written = nullptr);
    // Waits until everything taken is written; fails, and is retried, as a write is.
    SaveResult waitUntilWritten();
    // Fails, leaving the target as it was, while a failed write has not been retried.
    SaveResult commit();
    void abandon();
    bool active() const { return fd_ >= 0; }

  private:
    SaveResult fail(int error);
    template <typename Part> SaveResult writeWith(std::size_t* written, Part part);

    RealSaveSystem real_;
    SaveSystem* system_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::unique_ptr<SaveFileOutput> file_;
    std::unique_ptr<BackgroundWriter> background_;
};

} // namespace platform

#pragma once

#include "platform/safe_save.hpp"
#include "platform/save_bytes.hpp"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

namespace platform {

// A save's temporary file as it is written: each large stretch of it is handed to the disk to
// write out while the rest comes, so that the flush at the end waits only for the last of it.
class SaveFileOutput {
  public:
    SaveFileOutput(SaveSystem& system, int fd) : system_(system), fd_(fd) {}
    // Writes all of `bytes`, carrying on after interruptions and short writes: 0, or the
    // errno of the failure, with `done` telling how much went out.
    int write(std::span<const std::uint8_t> bytes, std::size_t& done);
    std::uint64_t written() const { return written_; }

  private:
    SaveSystem& system_;
    int fd_;
    std::uint64_t written_ = 0;
    std::uint64_t writebackStarted_ = 0;
};

// Writes a large save on a thread of its own, so that the caller makes the next piece while the
// system takes the last: the caller's bytes are copied into one of a few pieces, and it waits
// only while all of them are still to be written. A failed write keeps the rest of its piece and
// holds everything after it; the failure is told once, at the next call, and the call after
// that is the retry: the rest goes out first, then what follows, in order.
class BackgroundWriter {
  public:
    // Nothing when no thread can be started: the caller then writes the save itself.
    static std::unique_ptr<BackgroundWriter> start(SaveFileOutput& output);
    // Stops after the write under way; what was not written yet is dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Takes all of `bytes`: 0, or the errno of a failure told before or while they were taken,
    // with `taken` telling how many were.
    int write(std::span<const std::uint8_t> bytes, std::size_t& taken);
    // The same for bytes handed over whole: on 0 they are the writer's, and `bytes` is left
    // empty with the room of a piece already written.
    int take(SaveBytes& bytes, std::size_t& taken);
    // Waits until everything taken is written: 0, or the errno of a failure.
    int waitUntilWritten();
    // Writes what is left and ends the thread: 0 when all of it went out, else the errno of the
    // failure that holds it, told or not.
    int stop();

  private:
    static constexpr std::size_t PieceSize = 128 * 1024;
    static constexpr std::size_t PieceCount = 3;

    explicit BackgroundWriter(SaveFileOutput& output);
    void run();
    // With the lock held: queues the piece being filled, true when it held anything; takes the
    // failure the caller has not been told of; takes it, or else lets a held thread go on (the
    // retry); ends the thread, letting the lock go.
    bool handOverFilling();
    int tellFailure();
    int tellFailureOrRetry();
    void endThread(std::unique_lock<std::mutex>& lock);
    void wakeWithoutLock(std::unique_lock<std::mutex>& lock);

    SaveFileOutput& output_;
    std::mutex mutex_;
    std::condition_variable wake_; // the thread waits here for a piece
    std::condition_variable room_; // the caller waits here for a free piece or the end
    // Used in turn: the caller fills pieces_[filling_]; the `queued_` before it, oldest first,
    // wait for the thread, which has written `doneInFirst_` bytes of the oldest.
    std::array<SaveBytes, PieceCount> pieces_;
    std::size_t filling_ = 0;
    std::size_t queued_ = 0;
    std::size_t doneInFirst_ = 0;
    int untold_ = 0;      // the errno of a failure the caller has not been told of
    int lastFailure_ = 0; // the errno of the failure that holds the thread
    bool held_ = false;   // a write failed: nothing more until the retry
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace platform

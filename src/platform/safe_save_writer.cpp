#include "platform/safe_save_writer.hpp"

#include "platform/quiet_thread.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace platform {
namespace {

// A large file is handed to the disk in stretches of this size while it is being written.
constexpr std::uint64_t WritebackPiece = 1024 * 1024;

} // namespace

int SaveFileOutput::write(std::span<const std::uint8_t> bytes, std::size_t& done) {
    done = 0;
    while (done < bytes.size()) {
        const long put = system_.write(fd_, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return put == 0 ? ENOSPC : errno != 0 ? errno : EIO;
        }
        done += static_cast<std::size_t>(put);
        written_ += static_cast<std::uint64_t>(put);
    }
    if (written_ - writebackStarted_ >= WritebackPiece) {
        // A refusal only means that the flush at the commit does all of the waiting.
        system_.startWriteback(fd_, writebackStarted_, written_ - writebackStarted_);
        writebackStarted_ = written_;
    }
    return 0;
}

BackgroundWriter::BackgroundWriter(SaveFileOutput& output) : output_(output) {
    for (auto& piece : pieces_) {
        piece.reserve(PieceSize);
    }
}

std::unique_ptr<BackgroundWriter> BackgroundWriter::start(SaveFileOutput& output) {
    std::unique_ptr<BackgroundWriter> writer(new BackgroundWriter(output));
    auto thread = startQuietThread([w = writer.get()] { w->run(); });
    if (!thread) {
        return nullptr;
    }
    writer->thread_ = std::move(*thread);
    return writer;
}

BackgroundWriter::~BackgroundWriter() {
    std::unique_lock lock(mutex_);
    endThread(lock);
}

void BackgroundWriter::endThread(std::unique_lock<std::mutex>& lock) {
    stopping_ = true;
    wake_.notify_one();
    lock.unlock();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || (queued_ > 0 && !held_); });
        if (stopping_) {
            return;
        }
        auto& piece = pieces_[(filling_ + PieceCount - queued_) % PieceCount];
        const auto rest = std::span<const std::uint8_t>(piece).subspan(doneInFirst_);
        lock.unlock();
        std::size_t done = 0;
        const int error = output_.write(rest, done);
        lock.lock();
        if (error != 0) {
            doneInFirst_ += done;
            untold_ = lastFailure_ = error;
            held_ = true;
        } else {
            piece.clear();
            doneInFirst_ = 0;
            --queued_;
        }
        room_.notify_one();
    }
}

bool BackgroundWriter::handOverFilling() {
    // With every piece queued, the one to fill next is not the caller's yet.
    if (queued_ == PieceCount || pieces_[filling_].empty()) {
        return false;
    }
    ++queued_;
    filling_ = (filling_ + 1) % PieceCount;
    return true;
}

int BackgroundWriter::tellFailure() {
    return std::exchange(untold_, 0);
}

int BackgroundWriter::tellFailureOrRetry() {
    if (const int error = tellFailure(); error != 0) {
        return error;
    }
    if (held_) {
        held_ = false;
        wake_.notify_one();
    }
    return 0;
}

int BackgroundWriter::write(std::span<const std::uint8_t> bytes, std::size_t& taken) {
    taken = 0;
    std::unique_lock lock(mutex_);
    if (const int error = tellFailureOrRetry(); error != 0) {
        return error;
    }
    while (taken < bytes.size()) {
        room_.wait(lock, [&] { return queued_ < PieceCount || untold_ != 0; });
        if (const int error = tellFailure(); error != 0) {
            return error;
        }
        // The piece being filled is the caller's alone: it is copied into without the lock.
        auto& piece = pieces_[filling_];
        const auto part =
            bytes.subspan(taken, std::min(bytes.size() - taken, PieceSize - piece.size()));
        lock.unlock();
        piece.insert(piece.end(), part.begin(), part.end());
        taken += part.size();
        lock.lock();
        if (piece.size() == PieceSize && handOverFilling()) {
            wakeWithoutLock(lock);
        }
    }
    return 0;
}

int BackgroundWriter::take(SaveBytes& bytes, std::size_t& taken) {
    taken = 0;
    std::unique_lock lock(mutex_);
    if (const int error = tellFailureOrRetry(); error != 0) {
        return error;
    }
    // What was copied in before goes out first, as a piece of its own.
    if (handOverFilling()) {
        wakeWithoutLock(lock);
    }
    room_.wait(lock, [&] { return queued_ < PieceCount || untold_ != 0; });
    if (const int error = tellFailure(); error != 0) {
        return error;
    }
    // The free piece, written and emptied, goes back in exchange, with its room.
    std::swap(pieces_[filling_], bytes);
    taken = pieces_[filling_].size();
    if (handOverFilling()) {
        wakeWithoutLock(lock);
    }
    return 0;
}

void BackgroundWriter::wakeWithoutLock(std::unique_lock<std::mutex>& lock) {
    // Woken without the lock, so that the thread does not wake only to wait for it.
    lock.unlock();
    wake_.notify_one();
    lock.lock();
}

int BackgroundWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    if (const int error = tellFailureOrRetry(); error != 0) {
        return error;
    }
    if (handOverFilling()) {
        wake_.notify_one();
    }
    room_.wait(lock, [&] { return queued_ == 0 || untold_ != 0; });
    return tellFailure();
}

int BackgroundWriter::stop() {
    std::unique_lock lock(mutex_);
    if (handOverFilling()) {
        wake_.notify_one();
    }
    room_.wait(lock, [&] { return queued_ == 0 || held_; });
    const int error = held_ ? lastFailure_ : 0;
    endThread(lock);
    return error;
}

} // namespace platform

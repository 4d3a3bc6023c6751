#include "platform/work_shares.hpp"

#include "platform/quiet_thread.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Which shares are begun, done and reported, and whether the job has ended, for every thread of
// a job.
class ShareBoard {
  public:
    ShareBoard(int count, int mostAhead)
        : count_(count), mostAhead_(std::max(mostAhead, 1)),
          done_(static_cast<std::size_t>(count), false) {}

    // The next share nobody has begun, once it is within reach of the last one reported;
    // nothing once all are begun or the job has ended. A thread of its own waits for the reach.
    std::optional<int> take() {
        std::unique_lock lock(mutex_);
        ++outOfReach_;
        room_.wait(lock, [&] { return ended_ || next_ >= count_ || inReach(); });
        --outOfReach_;
        return takeLocked();
    }
    // The same for the caller, which never waits here: it has reports to make.
    std::optional<int> takeIfInReach() {
        const std::lock_guard lock(mutex_);
        return inReach() ? takeLocked() : std::nullopt;
    }
    void markDone(int share) {
        {
            const std::lock_guard lock(mutex_);
            done_[static_cast<std::size_t>(share)] = true;
        }
        changed_.notify_one();
    }
    void markReported(int share) {
        bool wake = false;
        {
            const std::lock_guard lock(mutex_);
            reported_ = share + 1;
            // Threads out of reach are woken together once there is room for a share each,
            // not at every report: a wake costs the caller more than a share.
            wake = outOfReach_ > 0 && reported_ + mostAhead_ - next_ == outOfReach_;
        }
        if (wake) {
            room_.notify_all();
        }
    }
    // The first failure is the one thrown again.
    void fail(std::exception_ptr error) {
        {
            const std::lock_guard lock(mutex_);
            if (!error_) {
                error_ = std::move(error);
            }
            ended_ = true;
        }
        changed_.notify_one();
        room_.notify_all();
    }
    void end() {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        room_.notify_all();
    }
    // Nothing is reported once the job has ended.
    bool reportable(int share) {
        const std::lock_guard lock(mutex_);
        return !ended_ && done_[static_cast<std::size_t>(share)];
    }
    // Waits until `share` is done or the job has ended; false when it has ended.
    bool waitFor(int share) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ended_ || done_[static_cast<std::size_t>(share)]; });
        return !ended_;
    }
    std::exception_ptr error() {
        const std::lock_guard lock(mutex_);
        return error_;
    }

  private:
    bool inReach() const { return next_ < reported_ + mostAhead_; }
    std::optional<int> takeLocked() {
        if (ended_ || next_ >= count_) {
            return std::nullopt;
        }
        return next_++;
    }

    std::mutex mutex_;
    std::condition_variable changed_; // a share is done, or the job ended: the caller waits
    std::condition_variable room_;    // a share came within reach, or the job ended
    const int count_;
    const int mostAhead_;
    int next_ = 0;
    int reported_ = 0;
    int outOfReach_ = 0; // threads waiting in take
    std::vector<bool> done_;
    bool ended_ = false;
    std::exception_ptr error_;
};

void workShares(ShareBoard& board, const std::function<void(int, int)>& work, int worker) {
    while (const auto share = board.take()) {
        work(worker, *share);
        board.markDone(*share);
    }
}

// The caller's part: shares worked on between reports, so that the reports come as soon as
// the shares before them are done.
void workAndReport(ShareBoard& board, int shareCount, const std::function<void(int, int)>& work,
                   const std::function<bool(int)>& finished) {
    for (int reported = 0; reported < shareCount;) {
        if (board.reportable(reported)) {
            if (!finished(reported)) {
                return;
            }
            board.markReported(reported);
            ++reported;
        } else if (const auto share = board.takeIfInReach()) {
            work(0, *share);
            board.markDone(*share);
        } else if (!board.waitFor(reported)) {
            return;
        }
    }
}

} // namespace

void runInShares(int shareCount, int threads, int mostAhead,
                 const std::function<void(int worker, int share)>& work,
                 const std::function<bool(int share)>& finished) {
    ShareBoard board(shareCount, mostAhead);
    std::vector<std::thread> started;
    // A failure to start one more thread, as any other, leaves those started to be joined.
    try {
        started.reserve(static_cast<std::size_t>(std::max(threads - 1, 0)));
        for (int worker = 1; worker < threads; ++worker) {
            auto thread = startQuietThread([&board, &work, worker] {
                try {
                    workShares(board, work, worker);
                } catch (...) {
                    board.fail(std::current_exception());
                }
            });
            if (thread) {
                started.push_back(std::move(*thread));
            }
        }
        workAndReport(board, shareCount, work, finished);
    } catch (...) {
        board.fail(std::current_exception());
    }
    board.end();
    for (auto& thread : started) {
        thread.join();
    }
    if (const auto error = board.error()) {
        std::rethrow_exception(error);
    }
}

} // namespace platform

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

// Which shares are begun and done, and whether the job has ended, for every thread of a job.
class ShareBoard {
  public:
    explicit ShareBoard(int count) : count_(count), done_(static_cast<std::size_t>(count), false) {}

    // The next share nobody has begun; nothing once all are begun or the job has ended.
    std::optional<int> take() {
        const std::lock_guard lock(mutex_);
        if (ended_ || next_ >= count_) {
            return std::nullopt;
        }
        return next_++;
    }
    void markDone(int share) {
        {
            const std::lock_guard lock(mutex_);
            done_[static_cast<std::size_t>(share)] = true;
        }
        changed_.notify_one();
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
    }
    void end() {
        const std::lock_guard lock(mutex_);
        ended_ = true;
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
    std::mutex mutex_;
    std::condition_variable changed_;
    const int count_;
    int next_ = 0;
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
            ++reported;
        } else if (const auto share = board.take()) {
            work(0, *share);
            board.markDone(*share);
        } else if (!board.waitFor(reported)) {
            return;
        }
    }
}

} // namespace

void runInShares(int shareCount, int threads,
                 const std::function<void(int worker, int share)>& work,
                 const std::function<bool(int share)>& finished) {
    ShareBoard board(shareCount);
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

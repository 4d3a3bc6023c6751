#include "report/line_makers.hpp"

#include "platform/quiet_thread.hpp"
#include "report/listed_lines.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace report {
namespace {

// Beyond this the caller's paging and the save's writing, not the making, set the pace.
constexpr int MostThreads = 4;

// The listed individuals of share number `share`, shares being `size` long.
std::span<const std::int16_t> shareOf(std::span<const std::int16_t> listed, std::size_t share,
                                      std::size_t size) {
    const auto first = share * size;
    return listed.subspan(first, std::min(size, listed.size() - first));
}

void makeOnCaller(ReportRun& run, std::span<const std::int16_t> listed, std::size_t shareSize,
                  const std::function<bool(const MadeLines&)>& take) {
    MadeLines made;
    run.made = &made;
    for (std::size_t share = 0; share * shareSize < listed.size(); ++share) {
        made.clear();
        makeLinesOf(run, shareOf(listed, share, shareSize));
        if (!take(made)) {
            return;
        }
    }
}

// Shares made by other threads, each into a slot of its own that the caller empties in list
// order: a thread takes the next share once its slot is free.
class ThreadedMaking {
  public:
    ThreadedMaking(const ReportRun& model, std::span<const std::int16_t> listed,
                   std::size_t shareSize, int threads)
        : listed_(listed), shareSize_(shareSize),
          shareCount_((listed.size() + shareSize - 1) / shareSize),
          slots_(2 * static_cast<std::size_t>(threads)) {
        makers_.reserve(static_cast<std::size_t>(threads));
        for (int i = 0; i < threads; ++i) {
            makers_.push_back(std::make_unique<Maker>(model));
            makers_.back()->run.stop = &stop_;
        }
        threads_.reserve(makers_.size());
        try {
            for (const auto& maker : makers_) {
                auto thread = platform::startQuietThread([this, &m = *maker] { work(m); });
                if (!thread) {
                    break;
                }
                threads_.push_back(std::move(*thread));
            }
        } catch (...) {
            stop();
            throw;
        }
    }
    ~ThreadedMaking() { stop(); }
    ThreadedMaking(const ThreadedMaking&) = delete;
    ThreadedMaking& operator=(const ThreadedMaking&) = delete;

    bool started() const { return !threads_.empty(); }

    void takeInOrder(const std::function<bool(const MadeLines&)>& take) {
        for (std::size_t share = 0; share < shareCount_; ++share) {
            auto& slot = slots_[share % slots_.size()];
            if (!slot.ready.load(std::memory_order_acquire)) {
                std::unique_lock lock(mutex_);
                made_.wait(lock, [&] { return slot.ready.load(std::memory_order_acquire); });
            }
            if (slot.failure) {
                stop();
                std::rethrow_exception(slot.failure);
            }
            const bool goOn = take(slot.lines);
            bool wake = false;
            {
                const std::lock_guard lock(mutex_);
                slot.ready.store(false, std::memory_order_relaxed);
                taken_ = share + 1;
                // Threads that found no room are woken together once there is room for a share
                // each, not once a share: a wake costs the caller more than making a share.
                wake = taken_ + slots_.size() - nextShare_ == threads_.size();
            }
            if (wake) {
                room_.notify_all();
            }
            if (!goOn) {
                return;
            }
        }
    }

  private:
    struct Slot {
        MadeLines lines;
        // Set by the thread that made the lines, cleared by the caller that took them; the
        // caller looks without the lock while the threads keep ahead of it.
        std::atomic<bool> ready = false;
        std::exception_ptr failure;
    };
    // One thread's maker: the report's run over its own copy of the database, whose record
    // buffers and chain walks every read changes.
    struct Maker {
        explicit Maker(const ReportRun& model) : db(model.db), run(db, model) {}
        database::Database db;
        ReportRun run;
    };

    void work(Maker& maker) {
        std::unique_lock lock(mutex_);
        for (;;) {
            room_.wait(lock, [&] {
                return stop_ || nextShare_ >= shareCount_ || nextShare_ < taken_ + slots_.size();
            });
            if (stop_ || nextShare_ >= shareCount_) {
                return;
            }
            const auto share = nextShare_++;
            auto& slot = slots_[share % slots_.size()];
            lock.unlock();
            try {
                slot.lines.clear();
                maker.run.made = &slot.lines;
                makeLinesOf(maker.run, shareOf(listed_, share, shareSize_));
            } catch (...) {
                slot.failure = std::current_exception();
            }
            lock.lock();
            slot.ready.store(true, std::memory_order_release);
            made_.notify_one();
        }
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        room_.notify_all();
        for (auto& thread : threads_) {
            if (thread.joinable()) {
                thread.join();
            }
        }
    }

    std::span<const std::int16_t> listed_;
    std::size_t shareSize_;
    std::size_t shareCount_;
    std::vector<Slot> slots_;
    std::vector<std::unique_ptr<Maker>> makers_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable made_; // a slot is ready: only the caller waits for it
    std::condition_variable room_; // a slot was emptied, or the making stops
    std::size_t nextShare_ = 0;
    std::size_t taken_ = 0;
    std::atomic<bool> stop_{false};
};

} // namespace

LineMaking LineMaking::forThisMachine() {
    LineMaking making;
    making.threads = std::clamp(platform::usableProcessors() - 1, 0, MostThreads);
    return making;
}

void makeLinesInOrder(ReportRun& run, std::span<const std::int16_t> listed,
                      const LineMaking& making, const std::function<bool(const MadeLines&)>& take) {
    const auto shareSize = static_cast<std::size_t>(std::max(making.shareSize, 1));
    const auto shares = (listed.size() + shareSize - 1) / shareSize;
    const int threads = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(making.threads, 0)), shares));
    if (shares > 1 && threads > 0) {
        ThreadedMaking threaded(run, listed, shareSize, threads);
        if (threaded.started()) {
            threaded.takeInOrder(take);
            return;
        }
    }
    makeOnCaller(run, listed, shareSize, take);
}

} // namespace report

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace report {

// Each individual's count of children once worked out, for IDs 1 to `individuals`: a spouse's
// line and its own main line show the same count. The threads making one report's lines share
// it; two that count the same individual at once store the same number.
class KnownChildCounts {
  public:
    explicit KnownChildCounts(std::int16_t individuals)
        : size_(static_cast<std::size_t>(std::max<int>(individuals, 0)) + 1),
          counts_(std::make_unique<std::atomic<std::int16_t>[]>(size_)) {
        for (std::size_t i = 0; i < size_; ++i) {
            counts_[i].store(Unknown, std::memory_order_relaxed);
        }
    }

    // The count of `id`, from `count()` the first time; an ID outside the file is counted anew.
    template <typename Count> int of(std::int16_t id, Count count) {
        if (id < 1 || static_cast<std::size_t>(id) >= size_) {
            return count();
        }
        auto& known = counts_[static_cast<std::size_t>(id)];
        auto n = known.load(std::memory_order_relaxed);
        if (n == Unknown) {
            n = static_cast<std::int16_t>(count());
            known.store(n, std::memory_order_relaxed);
        }
        return n;
    }

  private:
    static constexpr std::int16_t Unknown = -1;
    std::size_t size_;
    std::unique_ptr<std::atomic<std::int16_t>[]> counts_;
};

} // namespace report

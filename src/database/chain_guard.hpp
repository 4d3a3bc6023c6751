#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace database {

// A walk along one chain of links (children, marriages, comments, work-file blocks) in a
// damaged file may loop. A sound chain meets no record twice, so a walk stops at the first
// record it meets again: a bit per record, and each walk clears only the bits it set, so a
// walk allocates nothing once the first ones have sized it.
class VisitedRecords {
  public:
    // Starts a walk over records 1..count; what an earlier walk met is forgotten.
    void startWalk(long count) {
        for (const auto record : met_) {
            bits_[record] = false;
        }
        met_.clear();
        const auto size = static_cast<std::size_t>(std::max(count, 0L)) + 1;
        if (bits_.size() < size) {
            bits_.resize(size);
        }
        count_ = static_cast<long>(size) - 1;
    }
    // False when `record` was met before in this walk. A record outside 1..count reads as
    // zeros, so its chain ends there anyway; it counts as new.
    [[nodiscard]] bool firstVisit(long record) {
        if (record < 1 || record > count_) {
            return true;
        }
        const auto at = static_cast<std::size_t>(record);
        if (bits_[at]) {
            return false;
        }
        bits_[at] = true;
        met_.push_back(at);
        return true;
    }

  private:
    std::vector<bool> bits_;
    std::vector<std::size_t> met_;
    long count_ = 0;
};

// Visitors may return void, or a bool that is false to stop the walk.
template <typename Visit, typename... Args> bool visitAndContinue(Visit& visit, Args&&... args) {
    if constexpr (std::is_same_v<std::invoke_result_t<Visit&, Args...>, bool>) {
        return visit(std::forward<Args>(args)...);
    } else {
        visit(std::forward<Args>(args)...);
        return true;
    }
}

} // namespace database

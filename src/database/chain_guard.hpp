#pragma once

#include "platform/record_file.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace database {

// Links are 16-bit, so no sound chain is longer than this, however large its file.
inline constexpr long LongestChain = std::numeric_limits<std::int16_t>::max();

// A walk over links in a damaged file may loop or run wild; a sound chain visits no record
// twice, so no walk takes more steps than its records, nor more than any chain can have.
class StepBudget {
  public:
    explicit StepBudget(long records) : left_(std::min(records, LongestChain)) {}
    explicit StepBudget(const platform::RecordFile& file) : StepBudget(file.recordCount()) {}
    bool take() { return left_-- > 0; }

  private:
    long left_;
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

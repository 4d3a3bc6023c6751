#pragma once

#include "platform/record_file.hpp"

#include <type_traits>
#include <utility>

namespace database {

// A walk over links in a damaged file may loop or run wild; no sound chain takes more steps
// than its file has records, so that is where every walk stops.
class StepBudget {
  public:
    explicit StepBudget(const platform::RecordFile& file) : left_(file.recordCount()) {}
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

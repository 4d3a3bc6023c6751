#pragma once

#include <cstdint>

namespace selection {

// Ends a walk along a chain of records in a damaged file that loops, without a record of what
// the walk met. Each link of the chains marking relatives follows from its record alone, and a
// record met again marks nothing new, so the walk need not end at the first record met again,
// only somewhere in the loop: the record saved after 1, 2, 4, 8... steps is met again within
// twice the loop's length once the saved record lies in the loop.
class ChainLoopCheck {
  public:
    // False when `record` closes a loop.
    [[nodiscard]] bool goesOn(std::int16_t record) {
        if (record == saved_) {
            return false;
        }
        if (--untilSave_ == 0) {
            saved_ = record;
            period_ *= 2;
            untilSave_ = period_;
        }
        return true;
    }

  private:
    // No chain holds record 0, so nothing is met again before the first save.
    std::int16_t saved_ = 0;
    long untilSave_ = 1;
    long period_ = 1;
};

} // namespace selection

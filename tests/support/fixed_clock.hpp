/*
 * Gives tests a clock that stands still: now() repeats the time from the constructor or the latest
 * set().
 */
#pragma once

#include "platform/clock.hpp"

namespace testing_support {

class FixedClock final : public platform::Clock {
  public:
    explicit FixedClock(platform::LocalDateTime when = {2026, 12, 22, 9, 30, 0}) : when_(when) {}
    platform::LocalDateTime now() const override { return when_; }
    void set(platform::LocalDateTime when) { when_ = when; }

  private:
    platform::LocalDateTime when_;
};

} // namespace testing_support

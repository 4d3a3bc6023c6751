#pragma once

namespace platform {

class ToneDevice {
  public:
    virtual ~ToneDevice() = default;
    // A tone of `hertz` for `ticks` clock ticks of 1/18.2 second.
    virtual void sound(int hertz, int ticks) = 0;
};

// For screens nobody sees: the off-screen listings of the tools, benchmarks and fuzzing.
class SilentTone final : public ToneDevice {
  public:
    void sound(int, int) override {}
};

} // namespace platform

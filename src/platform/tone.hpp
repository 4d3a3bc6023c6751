#pragma once

namespace platform {

class ToneDevice {
  public:
    virtual ~ToneDevice() = default;
    // A tone of `hertz` for `ticks` clock ticks of 1/18.2 second.
    virtual void sound(int hertz, int ticks) = 0;
};

} // namespace platform

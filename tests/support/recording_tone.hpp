/*
 * Keeps every sound() call as a Tone, in call order, so that tests can count them or compare pitch
 * and length.
 */
#pragma once

#include "platform/tone.hpp"

#include <vector>

namespace testing_support {

struct Tone {
    int hertz = 0;
    int ticks = 0;
    friend bool operator==(Tone, Tone) = default;
};

class RecordingTone final : public platform::ToneDevice {
  public:
    void sound(int hertz, int ticks) override { tones.push_back({hertz, ticks}); }
    std::size_t count() const { return tones.size(); }
    std::vector<Tone> tones;
};

} // namespace testing_support

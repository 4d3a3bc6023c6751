#pragma once

#include "selection/sound_code.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace selection {

// Patterns and texts are compared in buffers of this many characters, blank-padded.
inline constexpr std::size_t PatternBufferWidth = 30;

// A rule's text pattern, read once for a whole pass. A pattern may begin with "#" (negation),
// "^" (case retry), a second "^" (prefix sound-alike), "=" (exact) and "~" (sound-alike), each
// optional and only in that order; the pattern proper ends at the first blank.
class PatternMatcher {
  public:
    // `fieldLength` is the length of the record field the pattern is matched against: 20 for
    // a surname, 30 for given names, 22 for a place.
    PatternMatcher(std::string_view pattern, int fieldLength);

    bool matches(std::string_view text) const {
        return text.empty() ? blankMatches_ : matchesPadded(text);
    }
    bool isSoundAlike() const { return soundAlike_; }

  private:
    using Buffer = std::array<char, PatternBufferWidth>;

    bool matchesPadded(std::string_view text) const;
    bool exactMatch(std::string_view text) const;
    bool substringMatch(std::string_view text) const;
    bool occursIn(std::string_view field, char first) const;
    bool soundAlikeMatch(std::string_view text) const;

    Buffer pattern_{};
    int length_ = 0;
    // Where the pattern proper begins, counted from 0.
    std::size_t start_ = 0;
    bool negation_ = false;
    bool caseRetry_ = false;
    bool prefixSoundAlike_ = false;
    bool exact_ = false;
    bool soundAlike_ = false;
    std::string searched_;
    SoundCode target_;
    // The characters the text is coded from, in the order they are tried.
    std::array<char, 4> initials_{};
    std::size_t initialCount_ = 0;
    bool blankMatches_ = false;
};

// Whether `text`, the record field of `fieldLength` characters, matches `pattern`.
bool matchPattern(std::string_view pattern, std::string_view text, int fieldLength);

} // namespace selection

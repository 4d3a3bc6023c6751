#include "selection/pattern_match.hpp"

#include <algorithm>
#include <cstring>

namespace selection {
namespace {

template <typename Buffer> Buffer padded(std::string_view text) {
    Buffer buffer;
    buffer.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), buffer.size()), buffer.begin());
    return buffer;
}

// A pattern with no blank at all ends after its twentieth character.
constexpr std::size_t EndWithoutBlank = 20;
// The case retry turns characters up to this code into their lower-case form, and again
// while they stay at or below it.
constexpr int LastRetriedCharacter = 95;
// The sound-alike retry goes on while the initial stays below this code.
constexpr int RetriedInitialBelow = 91;
constexpr int LowerCaseOffset = 32;
// How much of the text from an occurrence of the initial is coded.
constexpr std::size_t CodedWidth = 20;

} // namespace

PatternMatcher::PatternMatcher(std::string_view pattern, int fieldLength)
    : pattern_(padded<Buffer>(pattern)),
      length_(std::clamp(fieldLength, 0, static_cast<int>(PatternBufferWidth))) {
    std::size_t p = 0;
    if (pattern_[p] == '#') {
        negation_ = true;
        ++p;
    }
    if (pattern_[p] == '^') {
        caseRetry_ = true;
        ++p;
    }
    if (pattern_[p] == '^') {
        prefixSoundAlike_ = true;
        ++p;
    }
    if (pattern_[p] == '=') {
        exact_ = true;
        ++p;
    }
    start_ = p;
    soundAlike_ = pattern_[p] == '~';
    if (soundAlike_) {
        // The prefix characters are no letters, so the code skips them.
        target_ = soundexCode({pattern_.data(), pattern_.size()}, length_);
        return;
    }
    const auto firstBlank = std::find(pattern_.begin(), pattern_.end(), ' ');
    std::size_t end =
        firstBlank == pattern_.end() ? EndWithoutBlank : std::size_t(firstBlank - pattern_.begin());
    if (end == start_) {
        end = start_ + static_cast<std::size_t>(length_); // nothing typed: the field's blanks
    }
    searched_.assign(end - start_, ' ');
    for (std::size_t k = start_; k < end && k < pattern_.size(); ++k) {
        searched_[k - start_] = pattern_[k];
    }
}

bool PatternMatcher::matches(std::string_view text) const {
    const auto buffer = padded<Buffer>(text);
    bool result = false;
    if (soundAlike_) {
        result = soundAlikeMatch(buffer);
    } else if (exact_) {
        result = exactMatch(buffer);
    } else {
        result = substringMatch(buffer);
    }
    return result != negation_;
}

// L - p characters are compared, p counted from 1, so the field's last p characters are not.
bool PatternMatcher::exactMatch(const Buffer& text) const {
    const auto p = start_ + 1;
    if (length_ < static_cast<int>(p)) {
        return false;
    }
    const auto compared = static_cast<std::size_t>(length_) - p;
    return std::memcmp(text.data(), pattern_.data() + start_, compared) == 0;
}

bool PatternMatcher::substringMatch(const Buffer& text) const {
    const std::string_view field(text.data(), static_cast<std::size_t>(length_));
    if (field.find(searched_) != std::string_view::npos) {
        return true;
    }
    if (!caseRetry_) {
        return false;
    }
    std::string retried = searched_;
    while (static_cast<unsigned char>(retried[0]) <= LastRetriedCharacter) {
        retried[0] = static_cast<char>(retried[0] + LowerCaseOffset);
        if (field.find(retried) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool PatternMatcher::soundAlikeMatch(const Buffer& text) const {
    char initial = target_.initial();
    if (soundAlikeFrom(text, initial)) {
        return true;
    }
    if (!caseRetry_) {
        return false;
    }
    while (static_cast<unsigned char>(initial) < RetriedInitialBelow) {
        initial = static_cast<char>(initial + LowerCaseOffset);
        if (soundAlikeFrom(text, initial)) {
            return true;
        }
    }
    return false;
}

// The text is coded from each occurrence of the initial; an occurrence in the buffer's last
// position ends the search untested.
bool PatternMatcher::soundAlikeFrom(const Buffer& text, char initial) const {
    const std::string_view whole(text.data(), text.size());
    for (auto q = whole.find(initial); q != std::string_view::npos && q + 1 < whole.size();
         q = whole.find(initial, q + 1)) {
        if (soundexCode(whole.substr(q, CodedWidth), length_, target_, prefixSoundAlike_) ==
            target_) {
            return true;
        }
    }
    return false;
}

bool matchPattern(std::string_view pattern, std::string_view text, int fieldLength) {
    return PatternMatcher(pattern, fieldLength).matches(text);
}

} // namespace selection

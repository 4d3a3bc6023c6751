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
        // The initial, and with the case retry each character 32 above it while the last one
        // stays below the retry's end.
        auto initial = static_cast<unsigned char>(target_.initial());
        initials_[initialCount_++] = static_cast<char>(initial);
        while (caseRetry_ && initial < RetriedInitialBelow) {
            initial = static_cast<unsigned char>(initial + LowerCaseOffset);
            initials_[initialCount_++] = static_cast<char>(initial);
        }
    } else {
        const auto firstBlank = std::find(pattern_.begin(), pattern_.end(), ' ');
        std::size_t end = firstBlank == pattern_.end() ? EndWithoutBlank
                                                       : std::size_t(firstBlank - pattern_.begin());
        if (end == start_) {
            end = start_ + static_cast<std::size_t>(length_); // nothing typed: the field's blanks
        }
        searched_.assign(end - start_, ' ');
        for (std::size_t k = start_; k < end && k < pattern_.size(); ++k) {
            searched_[k - start_] = pattern_[k];
        }
    }
    // A field that is not there (a record of places not linked) is all blanks: its answer is
    // the same for every candidate.
    blankMatches_ = matchesPadded({});
}

bool PatternMatcher::matchesPadded(std::string_view text) const {
    // The text is compared as if blank-padded to the buffer's width; a record field is at
    // least as long as its length, so it is padded only when a shorter text is given.
    Buffer padding;
    if (text.size() < PatternBufferWidth && text.size() < static_cast<std::size_t>(length_)) {
        padding = padded<Buffer>(text);
        text = {padding.data(), padding.size()};
    }
    text = text.substr(0, PatternBufferWidth);
    bool result = false;
    if (soundAlike_) {
        result = soundAlikeMatch(text);
    } else if (exact_) {
        result = exactMatch(text);
    } else {
        result = substringMatch(text);
    }
    return result != negation_;
}

// L - p characters are compared, p counted from 1, so the field's last p characters are not.
bool PatternMatcher::exactMatch(std::string_view text) const {
    const auto p = start_ + 1;
    if (length_ < static_cast<int>(p)) {
        return false;
    }
    const auto compared = static_cast<std::size_t>(length_) - p;
    return std::memcmp(text.data(), pattern_.data() + start_, compared) == 0;
}

bool PatternMatcher::substringMatch(std::string_view text) const {
    const auto field = text.substr(0, static_cast<std::size_t>(length_));
    if (occursIn(field, searched_[0])) {
        return true;
    }
    if (!caseRetry_) {
        return false;
    }
    for (auto first = static_cast<unsigned char>(searched_[0]); first <= LastRetriedCharacter;) {
        first = static_cast<unsigned char>(first + LowerCaseOffset);
        if (occursIn(field, static_cast<char>(first))) {
            return true;
        }
    }
    return false;
}

// Whether the searched text, with `first` as its first character, occurs in `field`.
bool PatternMatcher::occursIn(std::string_view field, char first) const {
    const std::size_t length = searched_.size();
    if (length > field.size()) {
        return false;
    }
    const std::size_t starts = field.size() - length + 1;
    for (std::size_t at = 0; at < starts; ++at) {
        const void* found = std::memchr(field.data() + at, first, starts - at);
        if (found == nullptr) {
            return false;
        }
        at = static_cast<std::size_t>(static_cast<const char*>(found) - field.data());
        if (std::memcmp(field.data() + at + 1, searched_.data() + 1, length - 1) == 0) {
            return true;
        }
    }
    return false;
}

// The text is coded from each occurrence of each initial; an occurrence in the buffer's last
// position ends the search untested. The blanks that pad the text to the buffer's width hold
// no initial and end a code, so the text is searched as it is.
bool PatternMatcher::soundAlikeMatch(std::string_view text) const {
    const std::size_t searched = std::min(text.size(), PatternBufferWidth - 1);
    for (std::size_t i = 0; i < initialCount_; ++i) {
        for (std::size_t q = 0; q < searched; ++q) {
            const void* found = std::memchr(text.data() + q, initials_[i], searched - q);
            if (found == nullptr) {
                break;
            }
            q = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
            if (soundsLike(text.substr(q, CodedWidth), length_, target_, prefixSoundAlike_)) {
                return true;
            }
        }
    }
    return false;
}

bool matchPattern(std::string_view pattern, std::string_view text, int fieldLength) {
    return PatternMatcher(pattern, fieldLength).matches(text);
}

} // namespace selection

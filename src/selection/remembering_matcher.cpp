/*
 * Answers up to sixteen patterns for one text as the bits of one number, working them out on a
 * miss and storing them in a two-slot set. Only a sound-alike first pattern gets slots, and
 * merging two matchers depends on both having them.
 */
#include "selection/remembering_matcher.hpp"

#include <algorithm>
#include <iterator>

namespace selection {

RememberingMatcher::RememberingMatcher(std::string_view pattern, int fieldLength)
    : fieldLength_(fieldLength), matchers_{PatternMatcher(pattern, fieldLength)} {
    if (matchers_.front().isSoundAlike()) {
        slots_.resize(Sets * Ways);
    }
}

int RememberingMatcher::keep(RememberingMatcher&& other) {
    if (!remembers() || !other.remembers() || other.fieldLength_ != fieldLength_ ||
        matchers_.size() + other.matchers_.size() > static_cast<std::size_t>(MostPatterns)) {
        return -1;
    }
    const auto bit = static_cast<int>(matchers_.size());
    std::ranges::move(other.matchers_, std::back_inserter(matchers_));
    other.matchers_.clear();
    other.slots_ = {};
    // Answers stored so far lack the bits of the patterns just added, so a hit would report those
    // as not matching.
    std::ranges::fill(slots_, Slot{});
    return bit;
}

RememberingMatcher::Answers RememberingMatcher::answerAndKeep(Slot* set, std::string_view text) {
    // The older text drops out here, and the newer one must move before its slot is overwritten.
    set[1] = set[0];
    std::memcpy(set[0].text.data(), text.data(), text.size());
    set[0].length = static_cast<std::uint8_t>(text.size());
    set[0].answers = answersWorkedOut(text);
    return set[0].answers;
}

RememberingMatcher::Answers RememberingMatcher::answersWorkedOut(std::string_view text) const {
    Answers answers = 0;
    for (std::size_t n = 0; n < matchers_.size(); ++n) {
        answers = static_cast<Answers>(answers | (matchers_[n].matches(text) ? 1u << n : 0u));
    }
    return answers;
}

} // namespace selection

#include "selection/remembering_matcher.hpp"

namespace selection {

RememberingMatcher::RememberingMatcher(std::string_view pattern, int fieldLength)
    : matcher_(pattern, fieldLength) {
    if (matcher_.isSoundAlike()) {
        slots_.resize(Sets * Ways);
    }
}

bool RememberingMatcher::answerAndKeep(Slot* set, std::string_view text) {
    set[1] = set[0];
    std::memcpy(set[0].text.data(), text.data(), text.size());
    set[0].length = static_cast<std::uint8_t>(text.size());
    set[0].answer = matcher_.matches(text);
    return set[0].answer;
}

} // namespace selection

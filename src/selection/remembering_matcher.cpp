#include "selection/remembering_matcher.hpp"

#include <cstring>

namespace selection {

RememberingMatcher::RememberingMatcher(std::string_view pattern, int fieldLength)
    : matcher_(pattern, fieldLength) {
    if (matcher_.isSoundAlike()) {
        slots_.resize(Slots);
    }
}

bool RememberingMatcher::matches(std::string_view text) {
    if (slots_.empty() || text.size() > LongestKept) {
        return matcher_.matches(text);
    }
    Words key{};
    std::memcpy(key.data(), text.data(), text.size());
    std::uint64_t hash = text.size();
    for (const auto word : key) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    }
    auto& slot = slots_[static_cast<std::size_t>(hash >> 32) % Slots];
    if (!slot.used || slot.length != text.size() || slot.text != key) {
        slot = {key, text.size(), true, matcher_.matches(text)};
    }
    return slot.answer;
}

} // namespace selection

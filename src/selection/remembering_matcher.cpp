#include "selection/remembering_matcher.hpp"

#include "database/name_record.hpp"

#include <bit>
#include <cstring>
#include <utility>

namespace selection {
namespace {

// The NAME record's name fields, the texts a rule pass remembers.
constexpr auto SurnameField =
    static_cast<std::size_t>(database::name_layout::individual::SurnameWidth);
constexpr auto GivenField = static_cast<std::size_t>(database::name_layout::individual::GivenWidth);

} // namespace

RememberingMatcher::RememberingMatcher(std::string_view pattern, int fieldLength)
    : matcher_(pattern, fieldLength) {
    if (matcher_.isSoundAlike()) {
        slots_.resize(Sets * Ways);
    }
}

// Whole words of the text, the last one reaching back over the one before it where the length
// is no multiple of eight; a text shorter than a word is taken a character at a time.
inline std::size_t RememberingMatcher::setOf(std::string_view text) {
    constexpr std::uint64_t Mix = 0x9E3779B97F4A7C15ULL;
    constexpr std::size_t Word = sizeof(std::uint64_t);
    std::uint64_t hash = text.size();
    const auto mix = [&](std::uint64_t value) { hash = (hash ^ value) * Mix; };
    if (text.size() < Word) {
        for (const char c : text) {
            mix(static_cast<unsigned char>(c));
        }
    } else {
        std::uint64_t word = 0;
        for (std::size_t at = 0; at + Word < text.size(); at += Word) {
            std::memcpy(&word, text.data() + at, Word);
            mix(word);
        }
        std::memcpy(&word, text.data() + text.size() - Word, Word);
        mix(word);
    }
    // The top bits, where every bit of the text has been mixed in.
    return static_cast<std::size_t>(hash >> (64 - std::countr_zero(Sets)));
}

bool RememberingMatcher::matches(std::string_view text) {
    if (slots_.empty() || text.size() > LongestKept) {
        return matcher_.matches(text);
    }
    // A record's field comes whole, so its length is known here and the text is hashed and
    // compared without a loop or a call.
    switch (text.size()) {
    case SurnameField:
        return remembered({text.data(), SurnameField});
    case GivenField:
        return remembered({text.data(), GivenField});
    default:
        return remembered(text);
    }
}

// The text last met of a set is kept in its first slot, so two texts that share a set, met in
// turns, are both kept.
inline bool RememberingMatcher::remembered(std::string_view text) {
    Slot* set = &slots_[setOf(text) * Ways];
    const auto holds = [&text](const Slot& slot) {
        return slot.length == text.size() &&
               std::memcmp(slot.text.data(), text.data(), text.size()) == 0;
    };
    if (holds(set[0])) {
        return set[0].answer;
    }
    if (holds(set[1])) {
        std::swap(set[0], set[1]);
        return set[0].answer;
    }
    set[1] = set[0];
    std::memcpy(set[0].text.data(), text.data(), text.size());
    set[0].length = static_cast<std::uint8_t>(text.size());
    set[0].answer = matcher_.matches(text);
    return set[0].answer;
}

} // namespace selection

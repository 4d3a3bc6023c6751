#pragma once

#include "database/name_record.hpp"
#include "selection/pattern_match.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace selection {

// A pattern that remembers its answers for the texts met so far in a pass, when working them
// out costs more than looking them up: a sound-alike pattern codes the text from every
// occurrence of its initial, while a family file names the same surnames again and again. A
// text is remembered in one of the two slots of the set chosen by its hash, so a few kilobytes
// serve any file. A pass asks for every candidate, so a remembered answer is found inline.
class RememberingMatcher {
  public:
    RememberingMatcher(std::string_view pattern, int fieldLength);

    bool matches(std::string_view text) {
        if (slots_.empty() || text.size() > LongestKept) {
            return matcher_.matches(text);
        }
        // A record's field comes whole, so its length is known here and the text is hashed
        // and compared without a loop or a call.
        switch (text.size()) {
        case SurnameField:
            return remembered({text.data(), SurnameField});
        case GivenField:
            return remembered({text.data(), GivenField});
        default:
            return remembered(text);
        }
    }

  private:
    // Record fields are at most this long; a longer text is never remembered.
    static constexpr std::size_t LongestKept = 32;
    static constexpr std::size_t Ways = 2;
    static constexpr std::size_t Sets = 128;
    static_assert(std::has_single_bit(Sets));
    // The NAME record's name fields, the texts a rule pass remembers.
    static constexpr auto SurnameField =
        static_cast<std::size_t>(database::name_layout::individual::SurnameWidth);
    static constexpr auto GivenField =
        static_cast<std::size_t>(database::name_layout::individual::GivenWidth);

    struct Slot {
        std::array<char, LongestKept> text{};
        std::uint8_t length = LongestKept + 1; // no text is this long: the slot is free
        bool answer = false;
    };

    // Whole words of the text, the last one reaching back over the one before it where the
    // length is no multiple of eight; a text shorter than a word is taken a character at a
    // time. The set is the hash's top bits, where every bit of the text has been mixed in.
    static std::size_t setOf(std::string_view text) {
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
        return static_cast<std::size_t>(hash >> (64 - std::countr_zero(Sets)));
    }

    // The text last met of a set is kept in its first slot, so two texts that share a set, met
    // in turns, are both kept.
    bool remembered(std::string_view text) {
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
        return answerAndKeep(set, text);
    }
    // The pattern's answer for a text the set does not hold, kept in its first slot.
    bool answerAndKeep(Slot* set, std::string_view text);

    PatternMatcher matcher_;
    std::vector<Slot> slots_;
};

} // namespace selection

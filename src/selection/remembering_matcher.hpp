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
// Other sound-alike patterns for the same field can be kept with the first, each answer taking
// a bit of a text's slot, so that one look-up answers them all.
class RememberingMatcher {
  public:
    // Pattern n's answer is bit n of answersFor's.
    using Answers = std::uint16_t;
    static constexpr int MostPatterns = 16;

    RememberingMatcher(std::string_view pattern, int fieldLength);

    // Takes the patterns of `other`, for the same field, in with this one's, forgetting what
    // was remembered, and frees its slots: the bit of its first pattern, or -1, with `other`
    // left as it was, when either's answers are not remembered or there would be more than
    // MostPatterns.
    int keep(RememberingMatcher&& other);

    // Whether the answers are remembered: only those of a sound-alike pattern are.
    bool remembers() const { return !slots_.empty(); }
    bool matches(std::string_view text) { return (answersFor(text) & 1) != 0; }
    Answers answersFor(std::string_view text) {
        if (slots_.empty() || text.size() > LongestKept) {
            return answersWorkedOut(text);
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
        Answers answers = 0;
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
    Answers remembered(std::string_view text) {
        Slot* set = &slots_[setOf(text) * Ways];
        const auto holds = [&text](const Slot& slot) {
            return slot.length == text.size() &&
                   std::memcmp(slot.text.data(), text.data(), text.size()) == 0;
        };
        if (holds(set[0])) {
            return set[0].answers;
        }
        if (holds(set[1])) {
            std::swap(set[0], set[1]);
            return set[0].answers;
        }
        return answerAndKeep(set, text);
    }
    // The patterns' answers for a text the set does not hold, kept in its first slot.
    Answers answerAndKeep(Slot* set, std::string_view text);
    Answers answersWorkedOut(std::string_view text) const;

    int fieldLength_;
    std::vector<PatternMatcher> matchers_;
    std::vector<Slot> slots_;
};

} // namespace selection

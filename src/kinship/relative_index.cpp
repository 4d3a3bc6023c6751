/*
 * Packs each individual's relation to the root into one signed word, in a table looked up by ID.
 * recordMember packs, relativeOf unpacks, and both test the ID against the table before touching
 * it.
 */
#include "kinship/relative_index.hpp"

#include <cstdlib>

namespace kinship {
namespace {

// With these limits the largest word is 256 * 127 + 255 = 32767, the top of the signed 16-bit
// range.
constexpr int MaxCommonSteps = 127;
constexpr int MaxOwnSteps = 255;

} // namespace

RelativeIndex::RelativeIndex(int individualCount)
    : words_(static_cast<std::size_t>(individualCount < 0 ? 2 : individualCount + 2), 0) {}

std::optional<std::int16_t> RelativeIndex::pack(Relation relation) {
    const int up = -relation.commonGeneration;
    const int down = std::abs(relation.ownGeneration);
    if (up < 0 || up > MaxCommonSteps || down > MaxOwnSteps) {
        return std::nullopt;
    }
    const int word = 256 * up + down;
    // Common -2 and own 1 make 513, stored as -513; own -1 stores 513. unpack turns the sign back
    // the same way.
    return static_cast<std::int16_t>(relation.ownGeneration > 0 ? -word : word);
}

std::optional<Relation> RelativeIndex::unpack(std::int16_t word) {
    if (word == 0) {
        return std::nullopt;
    }
    const int magnitude = std::abs(static_cast<int>(word));
    const int down = magnitude % 256;
    return Relation{-(magnitude / 256), word > 0 ? -down : down};
}

std::optional<Relation> RelativeIndex::relativeOf(int id) const {
    if (!holds(id)) {
        return std::nullopt;
    }
    return unpack(words_[static_cast<std::size_t>(id)]);
}

void RelativeIndex::recordMember(int block, int ancestorGeneration, int memberId) {
    if (memberId < 1 || !holds(memberId)) {
        return;
    }
    // The block counts generations down from the ancestor: ancestor -3 and block 2 give own -1.
    const auto word = pack({ancestorGeneration, ancestorGeneration + block});
    if (!word) {
        return;
    }
    auto& entry = words_[static_cast<std::size_t>(memberId)];
    if (entry == 0 || block == 0) {
        entry = *word;
    }
}

void RelativeIndex::clear(int id) {
    if (holds(id)) {
        words_[static_cast<std::size_t>(id)] = 0;
    }
}

} // namespace kinship

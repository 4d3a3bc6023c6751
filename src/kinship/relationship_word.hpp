#pragma once

#include "kinship/relation.hpp"
#include "platform/fixed_text.hpp"

#include <optional>

namespace kinship {

class RelativeIndex;

// How cousins are counted: the common rule gives degree and removal (1C1R), the civil rule
// counts the generations between the two (2Cousin).
enum class CousinRule { Common, Civil };

inline constexpr std::size_t RelationshipWordWidth = 12;

// The word for the RELATION column: blanks for the root and for individuals not related.
// A sex of 'M' gives the male word, anything else the female one.
platform::FixedText relationshipWord(std::optional<Relation> relation, char sex, CousinRule rule);

// The word for individual `id` of the index.
platform::FixedText relationshipWord(const RelativeIndex& index, int id, char sex, CousinRule rule);

} // namespace kinship

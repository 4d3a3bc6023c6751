#pragma once

#include "kinship/relation.hpp"
#include "platform/inline_text.hpp"

#include <optional>
#include <span>

namespace kinship {

class RelativeIndex;

// How cousins are counted: the common rule gives degree and removal (1C1R), the civil rule
// counts the generations between the two (2Cousin).
enum class CousinRule { Common, Civil };

inline constexpr std::size_t RelationshipWordWidth = 12;

using RelationshipText = platform::InlineText<RelationshipWordWidth>;

// The word for the RELATION column: blanks for the root and for individuals not related.
// A sex of 'M' gives the male word, anything else the female one.
RelationshipText relationshipWord(std::optional<Relation> relation, char sex, CousinRule rule);

// The same written into the 12 characters of `out`, blanks included.
void writeRelationshipWord(std::optional<Relation> relation, char sex, CousinRule rule,
                           std::span<char, RelationshipWordWidth> out);

// The word for individual `id` of the index.
RelationshipText relationshipWord(const RelativeIndex& index, int id, char sex, CousinRule rule);

} // namespace kinship

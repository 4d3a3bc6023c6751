#include "kinship/relationship_word.hpp"

#include "kinship/relative_index.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace kinship {
namespace {

// The "great" steps in front of a word: none, g, gg, then g2g, g3g, ...
std::string generationPrefix(int steps) {
    if (steps <= 1) {
        return "";
    }
    if (steps == 2) {
        return "g";
    }
    if (steps == 3) {
        return "gg";
    }
    return "g" + std::to_string(steps - 2) + "g";
}

std::string cousinWord(int common, int own, CousinRule rule) {
    const int degree = std::min(-common, own - common) - 1;
    const int removal = std::abs(own);
    if (rule == CousinRule::Civil) {
        return std::to_string(2 * degree + removal - 1) + "Cousin";
    }
    if (removal == 0) {
        return (degree == 1 ? "" : std::to_string(degree)) + "Cousin";
    }
    return std::to_string(degree) + "C" + std::to_string(removal) + "R";
}

std::string word(Relation relation, bool male, CousinRule rule) {
    const int u = relation.commonGeneration;
    const int d = relation.ownGeneration;
    if (u > 0) {
        return "";
    }
    if (u == 0) {
        return d == 0 ? "" : generationPrefix(d) + (male ? "Son" : "Daughter");
    }
    if (d == u) {
        return generationPrefix(-u) + (male ? "Father" : "Mother");
    }
    if (u == -1) {
        if (d == 0) {
            return male ? "Brother" : "Sister";
        }
        return d >= 1 ? generationPrefix(d) + (male ? "Nephew" : "Niece") : "";
    }
    if (u <= -2 && d == u + 1) {
        return generationPrefix(-u - 1) + (male ? "Uncle" : "Aunt");
    }
    if (u <= -2 && d >= u + 2) {
        return cousinWord(u, d, rule);
    }
    return "";
}

} // namespace

platform::FixedText relationshipWord(std::optional<Relation> relation, char sex, CousinRule rule) {
    platform::FixedText text(RelationshipWordWidth);
    if (relation) {
        text.assign(word(*relation, sex == 'M', rule));
    }
    return text;
}

platform::FixedText relationshipWord(const RelativeIndex& index, int id, char sex,
                                     CousinRule rule) {
    return relationshipWord(index.relativeOf(id), sex, rule);
}

} // namespace kinship

/*
 * Turns a pair of generations, the common ancestor's and the individual's own, into a short word
 * such as gFather or 1C1R. The function word picks the case by comparing the two, generationPrefix
 * and cousinWord write the variable parts, and WordWriter puts the pieces into the caller's 12
 * characters. The public functions differ in where the relation comes from and where the word
 * goes.
 */
#include "kinship/relationship_word.hpp"

#include "kinship/relative_index.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace kinship {
namespace {

// A word put together piece by piece in the column's own width; what does not fit is cut.
class WordWriter {
  public:
    explicit WordWriter(std::span<char, RelationshipWordWidth> out) : out_(out) {
        std::fill(out_.begin(), out_.end(), ' ');
    }
    WordWriter& operator<<(std::string_view piece) {
        for (const char c : piece) {
            if (used_ < RelationshipWordWidth) {
                out_[used_++] = c;
            }
        }
        return *this;
    }
    WordWriter& operator<<(int n) {
        // Degrees and removals are nearly always one digit.
        if (n >= 0 && n <= 9) {
            const char digit = static_cast<char>('0' + n);
            return *this << std::string_view(&digit, 1);
        }
        char digits[12]; // a sign and the ten digits of any int
        const auto end = std::to_chars(std::begin(digits), std::end(digits), n).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

  private:
    std::span<char, RelationshipWordWidth> out_;
    std::size_t used_ = 0;
};

// The "great" steps in front of a word: none, g, gg, then g2g, g3g, ...
void generationPrefix(WordWriter& out, int steps) {
    if (steps == 2) {
        out << "g";
    } else if (steps == 3) {
        out << "gg";
    } else if (steps > 3) {
        out << "g" << steps - 2 << "g";
    }
}

void cousinWord(WordWriter& out, int common, int own, CousinRule rule) {
    // The root is -common steps below the shared ancestor and the individual own - common steps;
    // the shorter line sets the degree. Common -2 and own 1 give min(2, 3) - 1 = 1 and a removal
    // of 1, so 1C1R.
    const int degree = std::min(-common, own - common) - 1;
    const int removal = std::abs(own);
    if (rule == CousinRule::Civil) {
        // The same pair counts 2 * 1 + 1 - 1 = 2 here and gives 2Cousin; a first cousin without
        // removal gives 1Cousin.
        out << 2 * degree + removal - 1 << "Cousin";
    } else if (removal == 0) {
        if (degree != 1) {
            out << degree;
        }
        out << "Cousin";
    } else {
        out << degree << "C" << removal << "R";
    }
}

void word(WordWriter& out, Relation relation, bool male, CousinRule rule) {
    const int u = relation.commonGeneration;
    const int d = relation.ownGeneration;
    if (u > 0) {
        return;
    }
    if (u == 0) {
        if (d != 0) {
            generationPrefix(out, d);
            out << (male ? "Son" : "Daughter");
        }
    } else if (d == u) {
        // The individual is the common ancestor: -1 is a parent, -2 makes 2 steps and so gFather
        // or gMother.
        generationPrefix(out, -u);
        out << (male ? "Father" : "Mother");
    } else if (u == -1) {
        if (d == 0) {
            out << (male ? "Brother" : "Sister");
        } else if (d >= 1) {
            generationPrefix(out, d);
            out << (male ? "Nephew" : "Niece");
        }
    } else if (d == u + 1) {
        generationPrefix(out, -u - 1);
        out << (male ? "Uncle" : "Aunt");
    } else if (d >= u + 2) {
        // With common at -2 or less and own at least common + 2, the degree is 1 or more.
        cousinWord(out, u, d, rule);
    }
}

} // namespace

void writeRelationshipWord(std::optional<Relation> relation, char sex, CousinRule rule,
                           std::span<char, RelationshipWordWidth> out) {
    // Built even without a relation, since its constructor blanks the whole of out.
    WordWriter writer(out);
    if (relation) {
        word(writer, *relation, sex == 'M', rule);
    }
}

RelationshipText relationshipWord(std::optional<Relation> relation, char sex, CousinRule rule) {
    RelationshipText text;
    writeRelationshipWord(relation, sex, rule, text.chars());
    return text;
}

RelationshipText relationshipWord(const RelativeIndex& index, int id, char sex, CousinRule rule) {
    return relationshipWord(index.relativeOf(id), sex, rule);
}

} // namespace kinship

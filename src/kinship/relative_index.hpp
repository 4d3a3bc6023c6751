#pragma once

#include "kinship/relation.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace kinship {

// For every ID 0 to individualCount + 1, how that individual is related to the root of the
// relationship work file. One 16-bit word per ID keeps it small beside the selection table:
// 0 is empty, otherwise 256 * -commonGeneration + |ownGeneration|, negated for younger
// generations.
class RelativeIndex {
  public:
    RelativeIndex() = default;
    explicit RelativeIndex(int individualCount);

    // The word a relation packs to, or nothing when the pair does not fit in one.
    static std::optional<std::int16_t> pack(Relation relation);
    static std::optional<Relation> unpack(std::int16_t word);

    // Empty for IDs outside the index, the root and individuals not related.
    std::optional<Relation> relativeOf(int id) const;
    // IDs 0 to size() - 1 have an entry.
    int size() const { return static_cast<int>(words_.size()); }

    // Records a member of a list's block. Descendants keep the first list's value; the
    // ancestor generation (block 0) always takes the latest list's value. IDs outside the
    // index and pairs the word cannot hold are skipped.
    void recordMember(int block, int ancestorGeneration, int memberId);
    void clear(int id);

  private:
    bool holds(int id) const { return id >= 0 && id < size(); }

    std::vector<std::int16_t> words_;
};

} // namespace kinship

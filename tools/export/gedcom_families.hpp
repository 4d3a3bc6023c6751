#pragma once

#include "export/export_set.hpp"

#include <cstdint>
#include <vector>

namespace exports {

// One GEDCOM family: a marriage record, or the parents of exported children who have none.
struct GedcomFamily {
    const ExportMarriage* marriage = nullptr; // none for parents without a marriage record
    std::int16_t husband = 0;                 // 0 when not recorded or not exported
    std::int16_t wife = 0;
    std::vector<std::int16_t> children; // exported, in the chain's order
};

struct GedcomFamilies {
    std::vector<GedcomFamily> families; // F1, F2, ... in this order
    std::vector<int> childOf;           // [id]: the family (index) an individual is a child of, -1
    std::vector<std::vector<int>> partnerIn; // [id]: families as a partner, earliest first
};

// The marriages between exported individuals, in MISC order, a marriage with one exported
// partner only when a child of it is exported; then one family for each other pair of
// exported parents. A child belongs to the first marriage of its father and mother in that
// order (husband its father, wife its mother).
GedcomFamilies gedcomFamilies(const ExportSet& set);

} // namespace exports

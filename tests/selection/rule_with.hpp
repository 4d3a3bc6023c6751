#pragma once

#include "selection/selection_rule.hpp"

#include <functional>

namespace selection_testing {

// An empty rule with the edits of `edit`, its field mask set from what they changed, as the
// rule editor sets it.
inline selection::SelectionRule
ruleWith(const std::function<void(selection::SelectionRule&)>& edit) {
    selection::SelectionRule rule;
    edit(rule);
    rule.fieldMask = selection::fieldMaskOf(rule, selection::SelectionRule{});
    return rule;
}

} // namespace selection_testing

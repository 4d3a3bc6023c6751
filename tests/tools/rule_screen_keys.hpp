#pragma once

#include "platform/keys.hpp"
#include "support/rule_fields.hpp"
#include "support/scripted_keys.hpp"

#include <string>
#include <utility>
#include <vector>

namespace tool_tests {

using testing_support::RuleField;
using enum testing_support::RuleField;

// What is typed into each field, from the field's first character.
using TypedRule = std::vector<std::pair<RuleField, std::string>>;

// The keys that type `typed` over the rule on the rule screen.
inline void typeRule(testing_support::ScriptedKeys& keys, const TypedRule& typed) {
    for (const auto& [field, text] : typed) {
        testing_support::typeRuleField(keys, field, text);
    }
}

// At the F3 prompt, option 2 and the rules one after another over those there (PgDn between
// them), then F1.
inline void editRules(testing_support::ScriptedKeys& keys, const std::vector<TypedRule>& rules) {
    keys.type("2");
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (i > 0) {
            keys.scan(platform::scan::PgDn);
        }
        typeRule(keys, rules[i]);
    }
    keys.scan(platform::scan::F1);
}

} // namespace tool_tests

#pragma once

#include "platform/keys.hpp"
#include "support/scripted_keys.hpp"

#include <string_view>

namespace testing_support {

// The rule screen's fields in the order Tab walks them from the first.
enum RuleField {
    LowId,
    HiId,
    Sex,
    Surname,
    Given,
    LowBirth,
    HiBirth,
    BirthPlace,
    LowDeath,
    HiDeath,
    DeathPlace,
    Married,
    Children,
    Residence
};

// The keys that type `text` from the start of `field` of the rule on screen.
inline void typeRuleField(ScriptedKeys& keys, RuleField field, std::string_view text) {
    keys.scan(platform::scan::Home);
    for (int i = 0; i < field; ++i) {
        keys.type("\t");
    }
    keys.type(text);
}

} // namespace testing_support

#pragma once

#include "database/date_value.hpp"
#include "platform/fixed_text.hpp"

#include <array>
#include <cstdint>

namespace selection {

// Letters of the married, children and residence fields as bits of `statusCodes`; at most one
// bit of each group is set.
namespace status {
inline constexpr std::int16_t MarriedYes = 1;
inline constexpr std::int16_t MarriedNo = 2;
inline constexpr std::int16_t MarriedCurrent = 4;
inline constexpr std::int16_t ChildrenYes = 8;
inline constexpr std::int16_t ChildrenNo = 16;
inline constexpr std::int16_t ResidenceYes = 32;
inline constexpr std::int16_t ResidenceNo = 64;
inline constexpr std::int16_t ResidenceCurrent = 128;
} // namespace status

// Bits of `fieldMask`: each is set when its fields differ from the empty rule's.
namespace field {
inline constexpr std::int16_t IdRange = 1;
inline constexpr std::int16_t Sex = 2;
inline constexpr std::int16_t Surname = 4;
inline constexpr std::int16_t Given = 8;
inline constexpr std::int16_t BirthDates = 16;
inline constexpr std::int16_t BirthPlace = 32;
inline constexpr std::int16_t DeathDates = 64;
inline constexpr std::int16_t DeathPlace = 128;
inline constexpr std::int16_t StatusCodes = 256;
} // namespace field

// Widths of the rule's texts. The places hold two more characters than the screen edits;
// those two are always blank.
inline constexpr std::size_t SexWidth = 1;
inline constexpr std::size_t SurnameWidth = 15;
inline constexpr std::size_t GivenWidth = 20;
inline constexpr std::size_t PlaceWidth = 24;
inline constexpr std::size_t PlaceShownWidth = 22;

// One selection rule. A default-made rule is the empty rule: every condition open.
struct SelectionRule {
    std::int16_t lowid = 0;
    std::int16_t hiid = 32000;
    platform::FixedText sex{SexWidth};
    platform::FixedText surname{SurnameWidth};
    platform::FixedText given{GivenWidth};
    database::DateValue lowbirth{0, 0};
    database::DateValue hibirth{9999, 9999};
    platform::FixedText bplace{PlaceWidth};
    database::DateValue lowdeath{0, 0};
    database::DateValue hideath{9999, 9999};
    platform::FixedText dplace{PlaceWidth};
    std::int16_t statusCodes = 0;
    std::int16_t fieldMask = 0;

    bool isEmpty() const { return fieldMask == 0; }

    friend bool operator==(const SelectionRule&, const SelectionRule&) = default;
};

// The `fieldMask` of `rule`: the bits of the fields that differ from `empty`'s.
inline std::int16_t fieldMaskOf(const SelectionRule& rule, const SelectionRule& empty) {
    int mask = 0;
    if (rule.lowid != empty.lowid || rule.hiid != empty.hiid) {
        mask |= field::IdRange;
    }
    if (rule.sex != empty.sex) {
        mask |= field::Sex;
    }
    if (rule.surname != empty.surname) {
        mask |= field::Surname;
    }
    if (rule.given != empty.given) {
        mask |= field::Given;
    }
    if (rule.lowbirth != empty.lowbirth || rule.hibirth != empty.hibirth) {
        mask |= field::BirthDates;
    }
    if (rule.bplace != empty.bplace) {
        mask |= field::BirthPlace;
    }
    if (rule.lowdeath != empty.lowdeath || rule.hideath != empty.hideath) {
        mask |= field::DeathDates;
    }
    if (rule.dplace != empty.dplace) {
        mask |= field::DeathPlace;
    }
    if (rule.statusCodes != empty.statusCodes) {
        mask |= field::StatusCodes;
    }
    return static_cast<std::int16_t>(mask);
}

inline constexpr int EmptyRule = 0;
inline constexpr int HoldSlot = 10;
inline constexpr int MaxRules = 9;

// The rules in force are slots 1 to `ruleCount`; slots above it may hold leftovers. Slot 0 is
// never edited, slot 10 is the clipboard of HOLD and RESTORE.
struct RuleSet {
    std::array<SelectionRule, 11> slots{};
    int ruleCount = 0;
    // The rule on the rule screen, 1 to 9; 10 only while HOLD stores the screen.
    int currentRule = 1;

    SelectionRule& operator[](int slot) { return slots[static_cast<std::size_t>(slot)]; }
    const SelectionRule& operator[](int slot) const {
        return slots[static_cast<std::size_t>(slot)];
    }
    // Copies every field of slot `from`, `fieldMask` included, to slot `to`.
    void copyRule(int from, int to) { (*this)[to] = (*this)[from]; }
};

} // namespace selection

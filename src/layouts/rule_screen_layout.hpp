#pragma once

#include "forms/field_editor.hpp"
#include "forms/layout.hpp"

namespace layouts {

// The selection rule screen in the inner panel: the rule's number and the count in force,
// its fields, and the editor's keys on the bottom row.
forms::ScreenLayout ruleScreenLayout();

// Where the rule editor works, and the field it starts in.
inline constexpr forms::EditRegion RuleEditRegion{14, 22, 44, 78};
inline constexpr int RuleEditStartRow = 14;
inline constexpr int RuleEditStartColumn = 44;

} // namespace layouts

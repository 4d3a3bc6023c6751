#pragma once

#include "forms/layout.hpp"

namespace layouts {

// The secondary selection options A to E in the inner panel.
forms::ScreenLayout secondaryOptionsLayout();

// Option letter n (A = 1) stands at this row plus n, in this column.
inline constexpr int SecondaryLetterRowBefore = 14;
inline constexpr int SecondaryLetterColumn = 45;

} // namespace layouts

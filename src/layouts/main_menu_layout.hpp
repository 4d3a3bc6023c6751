#pragma once

#include "forms/layout.hpp"

namespace layouts {

// The main screen: file names, printer parameters, the selection base and the function keys.
forms::ScreenLayout mainMenuLayout();

// Where the selection base letters A, B and C stand over their labels.
struct BaseLetterPosition {
    int row;
    int column;
    char letter;
};
inline constexpr BaseLetterPosition BaseLetters[3] = {{10, 38, 'A'}, {10, 49, 'B'}, {11, 38, 'C'}};

inline constexpr forms::FrameBox OuterFrame{1, 1, 24, 79};
inline constexpr forms::FrameBox InnerPanel{12, 41, 24, 79};

} // namespace layouts

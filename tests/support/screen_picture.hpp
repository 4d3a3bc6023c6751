#pragma once

#include "platform/screen_buffer.hpp"

#include <string>

namespace testing_support {

// A screen row as the terminal shows it, in UTF-8, with the trailing blanks cut.
std::string pictureRow(const platform::ScreenBuffer& screen, int row);

} // namespace testing_support

#pragma once

#include "session/session_block.hpp"

namespace dbkit {

// A complete session block as the suite's initialiser would hand it over: the standard data
// file names, LPT1:, SETUP # 1 on 80 by 66 forms, date format 1, an 800 Hz tone, double-line
// frames and colours readable on a dark terminal. Its report options entry is empty, so the
// program builds the default options at start.
session::SessionBlock defaultSessionBlock();

} // namespace dbkit

#pragma once

#include "terminal/tmux_session.hpp"

#include <string>
#include <vector>

namespace terminal_testing {

// Where the stand-in program shows the last key: "key N: scan S" or "key N: char C".
inline constexpr int ProbeKeyRow = 20;

// The stand-in program, waiting for keys or polling for them.
inline std::vector<std::string> probeCommand(bool polling = false) {
    std::vector<std::string> command = {TERMINAL_PROBE_BINARY};
    if (polling) {
        command.push_back("poll");
    }
    return command;
}

} // namespace terminal_testing

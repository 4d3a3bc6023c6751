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

// The probe run from a shell that reports, once it ends, its exit status and whether the
// terminal modes are what they were before it started, and then stays, so the pane's modes
// can still be read.
inline std::vector<std::string> probeInCheckingShell(const std::string& environment = "") {
    return {"sh", "-c",
            "trap : INT QUIT; ulimit -c 0; before=$(stty -g); " + environment +
                " \"$0\"; status=$?; "
                "if [ \"$(stty -g)\" = \"$before\" ]; then echo \"restored $status\"; "
                "else echo \"changed $status\"; fi; exec sleep 600",
            TERMINAL_PROBE_BINARY};
}

} // namespace terminal_testing

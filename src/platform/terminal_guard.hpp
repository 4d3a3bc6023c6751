#pragma once

#include <string_view>

namespace platform::terminal_guard {

// Takes the terminal on `fd` for the program: remembers its modes and catches every signal
// that would otherwise end the program with the terminal raw; SIGPIPE and SIGXFSZ are ignored,
// so that the write fails instead. False when the terminal is already taken.
bool arm(int fd);

// What to write to the terminal when it must be restored in a hurry (leave the alternate
// screen, show the cursor, plain colours, keypad off); cut to a fixed buffer.
void setRestoreSequence(std::string_view bytes);

// Puts the terminal modes and the signal handlers back as `arm` found them.
void disarm();

// The signal from outside (SIGINT, SIGTERM, SIGHUP, SIGUSR1 and the like) that arrived since
// `arm`, else 0. The caller restores the
// terminal and ends the program with status 128 + the signal.
int pendingSignal();

} // namespace platform::terminal_guard

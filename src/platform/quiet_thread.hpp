#pragma once

#include <functional>
#include <optional>
#include <thread>

namespace platform {

// A thread started with every signal blocked: the main thread alone takes them, where the
// terminal's restore and the resize are handled. Nothing when no thread can be started.
std::optional<std::thread> startQuietThread(std::function<void()> work);

// The processors this process may run on, at least 1: what is worth splitting work for.
int usableProcessors();

} // namespace platform

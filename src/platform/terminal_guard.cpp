#include "platform/terminal_guard.hpp"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace platform::terminal_guard {
namespace {

// Signal handlers can reach nothing but process-wide state, so this file holds the one copy
// of what they need; everything else in the program lives in values.
struct Guard {
    volatile std::sig_atomic_t armed = 0;
    volatile std::sig_atomic_t pending = 0;
    int fd = -1;
    bool haveModes = false;
    termios modes{};
    std::array<char, 256> restore{};
    std::size_t restoreLength = 0;
    bool exitHookInstalled = false;
};

Guard guard;

constexpr std::array orderlySignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array fatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
std::array<struct sigaction, orderlySignals.size()> previousOrderly{};
std::array<struct sigaction, fatalSignals.size()> previousFatal{};

// A stack overflow leaves no stack for the handler, so the fatal handlers run on their own.
std::array<char, 64 * 1024> alternateStack{};
stack_t previousStack{};

// Only async-signal-safe calls: write and tcsetattr.
void emergencyRestore() {
    if (guard.armed == 0) {
        return;
    }
    guard.armed = 0;
    std::size_t written = 0;
    while (written < guard.restoreLength) {
        const auto n =
            ::write(guard.fd, guard.restore.data() + written, guard.restoreLength - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (guard.haveModes) {
        ::tcsetattr(guard.fd, TCSANOW, &guard.modes);
    }
}

void onOrderlySignal(int signal) {
    if (guard.pending == 0) {
        guard.pending = signal;
        return;
    }
    // A second signal before the program got round to the first: it is not listening.
    emergencyRestore();
    ::_exit(128 + signal);
}

void onFatalSignal(int signal) {
    emergencyRestore();
    // The handler was reset on entry and the signal is not blocked: this ends the program as
    // the signal would have.
    ::raise(signal);
}

void restoreAtExit() {
    emergencyRestore();
}

template <std::size_t N>
void install(const std::array<int, N>& signals, std::array<struct sigaction, N>& previous,
             void (*handler)(int), int flags, bool keepIgnored) {
    for (std::size_t i = 0; i < N; ++i) {
        ::sigaction(signals[i], nullptr, &previous[i]);
        // A signal the program was started with ignored (nohup) stays ignored.
        if (keepIgnored && previous[i].sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        sigemptyset(&action.sa_mask);
        ::sigaction(signals[i], &action, nullptr);
    }
}

template <std::size_t N>
void uninstall(const std::array<int, N>& signals, const std::array<struct sigaction, N>& previous) {
    for (std::size_t i = 0; i < N; ++i) {
        ::sigaction(signals[i], &previous[i], nullptr);
    }
}

} // namespace

bool arm(int fd) {
    if (guard.armed != 0) {
        return false;
    }
    guard.fd = fd;
    guard.haveModes = ::tcgetattr(fd, &guard.modes) == 0;
    guard.restoreLength = 0;
    guard.pending = 0;
    if (!guard.exitHookInstalled) {
        guard.exitHookInstalled = std::atexit(restoreAtExit) == 0;
    }
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, &previousStack);
    install(orderlySignals, previousOrderly, onOrderlySignal, 0, true);
    install(fatalSignals, previousFatal, onFatalSignal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK,
            false);
    guard.armed = 1;
    return true;
}

void setRestoreSequence(std::string_view bytes) {
    const auto length = std::min(bytes.size(), guard.restore.size());
    std::copy_n(bytes.begin(), length, guard.restore.begin());
    guard.restoreLength = length;
}

void disarm() {
    if (guard.armed == 0) {
        return;
    }
    guard.armed = 0;
    uninstall(fatalSignals, previousFatal);
    uninstall(orderlySignals, previousOrderly);
    ::sigaltstack(&previousStack, nullptr);
    if (guard.haveModes) {
        ::tcsetattr(guard.fd, TCSANOW, &guard.modes);
    }
    guard.pending = 0;
}

int pendingSignal() {
    return guard.pending;
}

} // namespace platform::terminal_guard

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

// Every signal whose default ends the program is caught, so that none leaves the terminal
// raw. Those from outside end it at its next key wait, through exit(), so that the temporary
// files of saves under way go too; those of a fault end it at once, as the signal would.
constexpr std::array orderlySignals = {SIGINT,    SIGTERM, SIGHUP, SIGUSR1, SIGUSR2,   SIGALRM,
                                       SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSTKFLT, SIGXCPU};
constexpr std::array fatalSignals = {SIGSEGV, SIGABRT, SIGBUS,  SIGFPE,
                                     SIGILL,  SIGQUIT, SIGTRAP, SIGSYS};
// A write to a closed pipe or past the file size limit fails with its error instead, and the
// program's own handling of a failed write runs.
constexpr std::array ignoredSignals = {SIGPIPE, SIGXFSZ};
std::array<struct sigaction, NSIG> previous{};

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

void install(int signal, void (*handler)(int), int flags, bool keepIgnored) {
    ::sigaction(signal, nullptr, &previous[static_cast<std::size_t>(signal)]);
    // A signal the program was started with ignored (nohup) stays ignored.
    if (keepIgnored && previous[static_cast<std::size_t>(signal)].sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

template <typename Visit> void forEachOrderlySignal(Visit visit) {
    for (const int signal : orderlySignals) {
        visit(signal);
    }
    // The real-time signals too: their default also ends the program.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        visit(signal);
    }
}

template <typename Visit> void forEachGuardedSignal(Visit visit) {
    forEachOrderlySignal(visit);
    for (const int signal : fatalSignals) {
        visit(signal);
    }
    for (const int signal : ignoredSignals) {
        visit(signal);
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
    forEachOrderlySignal([](int signal) { install(signal, onOrderlySignal, 0, true); });
    for (const int signal : fatalSignals) {
        install(signal, onFatalSignal, SA_RESETHAND | SA_NODEFER | SA_ONSTACK, false);
    }
    for (const int signal : ignoredSignals) {
        install(signal, SIG_IGN, 0, false);
    }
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
    forEachGuardedSignal([](int signal) {
        ::sigaction(signal, &previous[static_cast<std::size_t>(signal)], nullptr);
    });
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

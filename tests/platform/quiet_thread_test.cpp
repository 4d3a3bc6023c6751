#include "platform/quiet_thread.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {

sigset_t currentMask() {
    sigset_t mask;
    sigemptyset(&mask);
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return mask;
}

// The terminal's restore and the resize are the main thread's: a quiet thread takes no signal,
// and starting one leaves the caller's own mask as it was.
TEST(QuietThread, StartsWithEverySignalBlockedAndLeavesTheCallersMaskAlone) {
    const auto before = currentMask();
    bool interruptBlocked = false;
    bool resizeBlocked = false;
    bool terminateBlocked = false;
    auto thread = platform::startQuietThread([&] {
        const auto mask = currentMask();
        interruptBlocked = sigismember(&mask, SIGINT) == 1;
        resizeBlocked = sigismember(&mask, SIGWINCH) == 1;
        terminateBlocked = sigismember(&mask, SIGTERM) == 1;
    });
    ASSERT_TRUE(thread.has_value());
    thread->join();
    EXPECT_TRUE(interruptBlocked);
    EXPECT_TRUE(resizeBlocked);
    EXPECT_TRUE(terminateBlocked);
    const auto after = currentMask();
    for (const int signal : {SIGINT, SIGWINCH, SIGTERM, SIGHUP}) {
        EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
    }
    EXPECT_GE(platform::usableProcessors(), 1);
}

} // namespace

#include "platform/work_shares.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// How often each share was worked on, by whom, and which were reported, in what order.
struct JobRecord {
    explicit JobRecord(int shares) : worked(static_cast<std::size_t>(shares)) {}

    std::function<void(int, int)> work(int threads) {
        return [this, threads](int worker, int share) {
            EXPECT_GE(worker, 0);
            EXPECT_LT(worker, threads);
            ++worked[static_cast<std::size_t>(share)];
        };
    }

    std::vector<std::atomic<int>> worked;
    std::vector<int> reported;
};

TEST(WorkShares, EveryShareIsWorkedOnOnceAndReportedInTurnAfterItIsDone) {
    for (const int threads : {1, 2, 4}) {
        for (const int shares : {0, 1, 7, 50}) {
            JobRecord job(shares);
            platform::runInShares(shares, threads, shares, job.work(threads), [&](int share) {
                EXPECT_EQ(job.worked[static_cast<std::size_t>(share)], 1);
                job.reported.push_back(share);
                return true;
            });
            std::vector<int> inTurn(static_cast<std::size_t>(shares));
            std::iota(inTurn.begin(), inTurn.end(), 0);
            EXPECT_EQ(job.reported, inTurn) << threads << " threads, " << shares << " shares";
            for (const auto& count : job.worked) {
                EXPECT_EQ(count, 1) << threads << " threads, " << shares << " shares";
            }
        }
    }
}

// What the shares hold for their reports needs room for `mostAhead` of them: no share is begun
// further than that past the last one reported, however slow the reports.
TEST(WorkShares, NoShareIsBegunFurtherAheadOfTheReportsThanAsked) {
    for (const int mostAhead : {1, 3, 8}) {
        std::atomic<int> reported{0};
        std::atomic<int> furthest{0};
        platform::runInShares(
            60, 4, mostAhead,
            [&](int, int share) {
                const int ahead = share - reported + 1;
                for (int seen = furthest;
                     ahead > seen && !furthest.compare_exchange_weak(seen, ahead);) {
                }
            },
            [&](int share) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                reported = share + 1;
                return true;
            });
        EXPECT_EQ(reported, 60);
        EXPECT_LE(furthest, mostAhead) << mostAhead;
    }
}

// On the caller's thread alone the job ends right there; with threads started, each may have
// begun a share before it, none after.
TEST(WorkShares, AReportThatSaysStopEndsTheJob) {
    for (const int threads : {1, 4}) {
        JobRecord job(100);
        std::atomic<bool> ended{false};
        std::atomic<int> begunAfterEnd{0};
        const auto work = job.work(threads);
        platform::runInShares(
            100, threads, 100,
            [&](int worker, int share) {
                begunAfterEnd += ended ? 1 : 0;
                work(worker, share);
            },
            [&](int share) {
                job.reported.push_back(share);
                return share < 3;
            });
        ended = true;
        EXPECT_EQ(job.reported, (std::vector<int>{0, 1, 2, 3})) << threads << " threads";
        int worked = 0;
        for (const auto& count : job.worked) {
            EXPECT_LE(count, 1);
            worked += count;
        }
        if (threads == 1) {
            EXPECT_EQ(worked, 4);
        }
        EXPECT_EQ(begunAfterEnd, 0) << threads << " threads";
    }
}

// Thrown by the threads started, by the caller's share or by its report: each reaches the
// caller once every thread has ended.
TEST(WorkShares, AnExceptionOnAnyThreadReachesTheCaller) {
    enum class Thrower { StartedThread, CallersShare, Report };
    for (const auto thrower : {Thrower::StartedThread, Thrower::CallersShare, Thrower::Report}) {
        std::atomic<int> working{0};
        const auto work = [&](int worker, int share) {
            ++working;
            if (thrower == Thrower::StartedThread && worker != 0) {
                --working;
                throw std::runtime_error("share " + std::to_string(share));
            }
            if (thrower == Thrower::CallersShare && worker == 0) {
                --working;
                throw std::runtime_error("share " + std::to_string(share));
            }
            // Slow enough that the threads started take some of the shares.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            --working;
        };
        try {
            platform::runInShares(200, 3, 200, work, [&](int share) {
                if (thrower == Thrower::Report && share == 2) {
                    throw std::runtime_error("share 2");
                }
                return true;
            });
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("share ", 0), 0u) << error.what();
        }
        EXPECT_EQ(working, 0);
    }
}

} // namespace

/*
 * Checks that WorkAhead runs its function a single time, on another thread after Start or within
 * Get when nothing was started.
 */
#include "engine/util/WorkAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace engine {
namespace {

TEST(WorkAhead, StartedWorkRunsOnceOnAnotherThread) {
    std::atomic<int> runs{0};
    // A plain variable is enough, as it is read only after Get has returned the worker's result.
    std::thread::id worker;
    WorkAhead<int> work([&] {
        ++runs;
        worker = std::this_thread::get_id();
        return 42;
    });
    work.Start();
    work.Start();
    EXPECT_EQ(work.Get(), 42);
    EXPECT_EQ(work.Get(), 42);
    EXPECT_EQ(runs, 1);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(WorkAhead, UnstartedWorkRunsInPlaceAndAStartAfterwardsDoesNothing) {
    int runs = 0;
    WorkAhead<int> work([&] { return ++runs; });
    EXPECT_EQ(work.Get(), 1);
    work.Start();
    EXPECT_EQ(work.Get(), 1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine

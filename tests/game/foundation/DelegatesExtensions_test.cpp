/*
 * Checks callbacks raised at once through SafeInvoke and callbacks raised after a delay through
 * InvokeAfter, which is tied to an owning component and returns a handle. The timed tests move
 * game time by hand with StepSeconds and StepFrames, and the callbacks write into locals of the
 * test that are compared afterwards. Time scale, the extra check and the owner's enabled state
 * each change when, or whether, completion comes.
 */
#include "game/foundation/DelegatesExtensions.h"

#include "engine/time/Time.h"
#include "tests/game/foundation/FoundationFixture.h"

#include <gtest/gtest.h>

namespace {

using game::InvokeAfter;
using game::SafeInvoke;

// Calling an empty std::function throws, so the last call passes only if SafeInvoke looks before
// it calls. The channel raised before it has subscribers leaves no trace in calls.
TEST(SafeInvoke, RaisesInOrderAndIgnoresEmptyChannels) {
    engine::Channel<> none;
    SafeInvoke(none);

    std::vector<std::string> calls;
    engine::Channel<int, const std::string&, float, bool> four;
    SafeInvoke(four, 1, "x", 2.0f, true);
    four.Subscribe([&](int a, const std::string& b, float, bool) { calls.push_back("first " + std::to_string(a) + b); });
    four.Subscribe([&](int a, const std::string& b, float c, bool d) {
        calls.push_back("second " + std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "y" : "n"));
    });
    SafeInvoke(four, 3, "z", 4.0f, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3z", "second 3z4n"}));

    engine::InplaceFunction<void(int)> unset;
    SafeInvoke(unset, 1);
    int got = 0;
    engine::InplaceFunction<void(int)> set = [&](int v) { got = v; };
    SafeInvoke(set, 9);
    EXPECT_EQ(got, 9);
    std::function<void()> plain;
    SafeInvoke(plain);
}

class Owner : public engine::Component {};

class InvokeAfterTest : public foundation_test::FoundationFixture {
protected:
    Owner& MakeOwner() { return engine::SceneObject::Create("Owner").AddComponent<Owner>(); }
};

// The expected ticks are the delay over the tick length, rounded up: 0.5 s at 0.2 s is 2.5, so 3
// ticks, the last reporting 0.6 s. A deltaDelay of -1 gives 1 s the same single tick as no value,
// and a delay of 0 completes without an update.
TEST_F(InvokeAfterTest, TicksAreTheDelayRoundedUp) {
    struct Case {
        float delay;
        std::optional<float> deltaDelay;
        int ticks;
    };
    const Case cases[] = {
        {0.1f, {}, 1}, {1.0f, {}, 1}, {2.0f, {}, 2}, {2.3f, {}, 8}, {0.5f, 0.2f, 3}, {1.0f, -1.0f, 1}, {0.0f, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        Owner& owner = MakeOwner();
        std::vector<float> updates;
        bool done = false;
        const double start = engine::Time::GameTime();
        double doneAt = 0;
        InvokeAfter(owner, [&] { done = true; doneAt = engine::Time::GameTime(); }, c.delay,
                    [&](float elapsed) { updates.push_back(elapsed); }, c.deltaDelay);
        StepSeconds(c.delay + 1.5);
        ASSERT_TRUE(done);
        EXPECT_EQ(static_cast<int>(updates.size()), c.ticks);
        if (c.ticks > 0) {
            const float tick = updates.front();
            EXPECT_NEAR(updates.back(), tick * static_cast<float>(c.ticks), 1e-4);
            // Each tick is waited in full, then one more frame.
            EXPECT_GE(doneAt - start, tick * c.ticks - 1e-4);
        }
    }
}

TEST_F(InvokeAfterTest, NothingCompletesWhileTimeStands) {
    Owner& owner = MakeOwner();
    int done = 0;
    int realDone = 0;
    InvokeAfter(owner, [&] { ++done; }, 2.0f);
    // This one counts unscaled time, so it completes within the 600 frames at scale 0, while the
    // other still has its 2 s to wait when the scale returns.
    InvokeAfter(owner, [&] { ++realDone; }, 2.0f, {}, std::nullopt, 0.0f, {}, /*ignoreTimeScale=*/true);
    engine::Time::SetTimeScale(0);
    StepFrames(600);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(realDone, 1);
    engine::Time::SetTimeScale(1);
    StepSeconds(2.1);
    EXPECT_EQ(done, 1);
}

TEST_F(InvokeAfterTest, WaitsForTheExtraCheckAndTheFinalDelay) {
    Owner& owner = MakeOwner();
    bool hold = true;
    int asked = 0;
    bool done = false;
    InvokeAfter(owner, [&] { done = true; }, 0.5f, {}, std::nullopt, /*delayBeforeComplete=*/1.0f,
                [&](bool arg) {
                    EXPECT_TRUE(arg);
                    ++asked;
                    return hold;
                });
    StepSeconds(3);
    EXPECT_FALSE(done);
    EXPECT_GT(asked, 100);
    hold = false;
    // Time spent held counts toward neither wait: 1.5 s are due from the release, so 1.3 s is too
    // early and 1.6 s is enough.
    StepSeconds(1.3);
    EXPECT_FALSE(done) << "0.5 s of ticks and 1 s before completing";
    StepSeconds(0.3);
    EXPECT_TRUE(done);
}

TEST_F(InvokeAfterTest, StopsWithItsOwner) {
    Owner& owner = MakeOwner();
    bool done = false;
    auto handle = InvokeAfter(owner, [&] { done = true; }, 1.0f);
    EXPECT_TRUE(handle.IsRunning());
    owner.SetEnabled(false);
    StepSeconds(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace

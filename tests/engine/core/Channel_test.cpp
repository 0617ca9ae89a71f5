/*
 * Checks how a channel calls its listeners when the list changes, including changes made from
 * inside a listener. Listeners run in the order they subscribed and write to a log that the tests
 * compare. A removal takes effect at once, even in the middle of a raise, while an addition waits
 * for the next raise. Member functions are removed by object and method, lambdas by the id that
 * Subscribe returned.
 */
#include "engine/core/Channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Borrows the log, which must outlive the listener. OnValue(1) on "a" appends "a:1".
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
};

TEST(ChannelTest, RaisesInSubscriptionOrderAndMembersUnsubscribeByIdentity) {
    std::vector<std::string> log;
    Channel<int> channel;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    channel.Subscribe(&a, &Listener::OnValue);
    channel.Subscribe(&b, &Listener::OnValue);
    channel.Raise(1);
    // Both listeners share one method, so the object pointer decides which is removed.
    channel.Unsubscribe(&a, &Listener::OnValue);
    channel.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
    channel.Unsubscribe(&b, &Listener::OnValue);
    EXPECT_FALSE(channel.HasListeners());
    channel.Raise(3);  // an empty channel does nothing
    EXPECT_EQ(log.size(), 3u);
}

TEST(ChannelTest, ListenerRemovingItselfOrAddingAnotherDuringARaise) {
    std::vector<std::string> log;
    Channel<> channel;
    // The id is known only after Subscribe returns, so the lambda captures this variable by
    // reference and reads it when raised.
    SubscriptionId self = 0;
    self = channel.Subscribe([&] {
        log.push_back("once");
        channel.Unsubscribe(self);
    });
    channel.Subscribe([&] {
        log.push_back("adder");
        // The first raise gets here with two entries and subscribes a listener. After the clear,
        // the second raise gets here with one entry and subscribes another, which again does not
        // run in that raise.
        if (log.size() < 3) channel.Subscribe([&] { log.push_back("added"); });
    });
    SubscriptionId removedLater = channel.Subscribe([&] { log.push_back("late"); });
    channel.Subscribe([&] { channel.Unsubscribe(removedLater); });  // after "late" already ran

    channel.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "adder", "late"})) << "the added listener waits for the next raise";
    log.clear();
    channel.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "added"}));
}

TEST(ChannelTest, ListenerRemovedBeforeItIsReachedIsNotCalled) {
    std::vector<std::string> log;
    Channel<> channel;
    SubscriptionId second = 0;
    channel.Subscribe([&] { channel.Unsubscribe(second); });
    second = channel.Subscribe([&] { log.push_back("second"); });
    channel.Raise();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(channel.ListenerCount(), 1);
}

TEST(ChannelTest, NestedRaisesSeeTheSameList) {
    Channel<int> channel;
    std::vector<int> seen;
    channel.Subscribe([&](int depth) {
        seen.push_back(depth);
        // The depth check stops the recursion after one nested raise.
        if (depth == 0) channel.Raise(1);
    });
    channel.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

}  // namespace

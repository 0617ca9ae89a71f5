// The ad system's callback registry: callers waiting for the same answer each hear their own,
// an outcome settles its opposite, and every callback runs at most once.

#include "game/ads/Actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::Actions;
using game::AdsTypes;
using AT = Actions::ActionType;
using ET = Actions::EventType;

// One ActionInvoke answers a single caller, the one that registered first, and removes it from the
// queue. Queues are kept apart by advert type, so the banner callback stays silent while the
// interstitial ones are raised.
TEST(ActionsTest, CallersWaitingForTheSameAnswerAreAnsweredOldestFirst) {
    Actions actions;
    std::vector<std::string> heard;
    actions.CreateActions(AdsTypes::Interstitial, [&] { heard.push_back("first"); }, AT::Success, ET::Request);
    actions.CreateActions(AdsTypes::Interstitial, [&] { heard.push_back("second"); }, AT::Success, ET::Request);
    actions.CreateActions(AdsTypes::Banner, [&] { heard.push_back("banner"); }, AT::Success, ET::Request);
    actions.ActionInvoke(AdsTypes::Interstitial, AT::Success, ET::Request);
    // Had the raise reached everybody, "second" would already be in the list.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    actions.ActionInvoke(AdsTypes::Interstitial, AT::Success, ET::Request);
    actions.ActionInvoke(AdsTypes::Interstitial, AT::Success, ET::Request);  // nobody left
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    actions.ActionInvokeAll(AdsTypes::Banner, AT::Success, ET::Request);
    EXPECT_EQ(heard.back(), "banner");
}

TEST(ActionsTest, AnOutcomeDropsTheOppositeOutcomeOfItsTicket) {
    Actions actions;
    std::vector<std::string> heard;
    // Registers both outcomes under one ticket: the first call hands out the ticket and the second
    // passes it back, which is what ties the two together. The name is captured by copy, because
    // the parameter is gone by the time a callback runs.
    auto request = [&](const std::string& who) {
        const uint64_t ticket = actions.CreateActions(AdsTypes::RewardedVideo, [&heard, who] { heard.push_back(who + " ok"); },
                                                      AT::Success, ET::Request);
        actions.CreateActions(AdsTypes::RewardedVideo, [&heard, who] { heard.push_back(who + " failed"); }, AT::Fail,
                              ET::Request, ticket);
    };
    request("a");
    request("b");
    actions.ActionInvoke(AdsTypes::RewardedVideo, AT::Success, ET::Request);  // answers a
    // The success of a took its fail callback away too. Without the shared ticket this raise would
    // also add "a failed".
    actions.ActionInvokeAll(AdsTypes::RewardedVideo, AT::Fail, ET::Request);  // only b still waits
    EXPECT_EQ(heard, (std::vector<std::string>{"a ok", "b failed"}));
    // The success callback of a was used up and that of b was dropped by its failure, so none is
    // left.
    EXPECT_EQ(actions.Waiting(AdsTypes::RewardedVideo, AT::Success, ET::Request), 0u);
}

TEST(ActionsTest, ValueCallbacksNeedTheValueAndCallbacksMayRegisterAgain) {
    Actions actions;
    std::vector<std::string> heard;
    // Wrapping the lambda in DataAction makes it a callback that takes a value. A raise that
    // carries no value passes it over and leaves it in the queue.
    actions.CreateActions(AdsTypes::RewardedVideo, Actions::DataAction([&](const std::string& d) { heard.push_back(d); }),
                          AT::Success, ET::Reward);
    actions.ActionInvoke(AdsTypes::RewardedVideo, AT::Success, ET::Reward);
    EXPECT_TRUE(heard.empty()) << "without a value the value callback stays";
    actions.ActionInvoke(AdsTypes::RewardedVideo, AT::Success, ET::Reward, std::string("Retry"));
    EXPECT_EQ(heard, std::vector<std::string>{"Retry"});

    // A callback that registers another during its raise: the new one waits for the next raise.
    std::function<void()> again = [&] {
        heard.push_back("hidden");
        actions.CreateActions(AdsTypes::Banner, again, AT::Success, ET::Hide);
    };
    actions.CreateActions(AdsTypes::Banner, again, AT::Success, ET::Hide);
    // If the raise also ran what is added while it runs, this callback would register itself
    // without end. Instead heard grows from one entry to two, and one callback is left waiting.
    actions.ActionInvokeAll(AdsTypes::Banner, AT::Success, ET::Hide);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(actions.Waiting(AdsTypes::Banner, AT::Success, ET::Hide), 1u);
    actions.CreateActions(AdsTypes::Banner, Actions::Action{}, AT::Success, ET::Show);
    EXPECT_EQ(actions.Waiting(AdsTypes::Banner, AT::Success, ET::Show), 0u) << "an absent callback is not queued";
}

}  // namespace

#pragma once
// Records every raise of a channel while it lives: `calls` holds each raise's arguments, in order.
//
//   testing_support::ChannelLog<int> died(MainCharacterController::CharacterEvent.OnDie);
//   ...
//   EXPECT_EQ(died.Count(), 1u);

#include "engine/core/Channel.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <vector>

namespace testing_support {

template <typename... Args>
class ChannelLog {
public:
    using Call = std::tuple<std::decay_t<Args>...>;

    explicit ChannelLog(engine::Channel<Args...>& channel) : _channel(channel) {
        _id = _channel.Subscribe([this](Args... args) { calls.emplace_back(args...); });
    }
    ~ChannelLog() { _channel.Unsubscribe(_id); }
    ChannelLog(const ChannelLog&) = delete;
    ChannelLog& operator=(const ChannelLog&) = delete;

    size_t Count() const { return calls.size(); }

    std::vector<Call> calls;

private:
    engine::Channel<Args...>& _channel;
    engine::SubscriptionId _id = 0;
};

}  // namespace testing_support

#pragma once
// The mission manager's announcements. Raising a channel nobody listens to does nothing.

#include "engine/core/Channel.h"
#include "game/progression/EConsumables.h"

#include <cstdint>

namespace game {

struct MissionProgressionData;

struct MissionEvents {
    // The final reward was claimed: its consumable and count.
    static inline engine::Channel<EConsumables, int> OnFinalRewardClaimed;
    // A mission was completed by play or skipped: its id, and how many are completed now.
    static inline engine::Channel<int, int> OnMissionCompleted;
    // A mission's coins were claimed: its id.
    static inline engine::Channel<int> OnRewardClaimed;
    // Seconds left until the next reset: when the countdown starts and every second of it.
    static inline engine::Channel<int64_t> OnUpdateResetTimer;
    // A record was loaded or a new set drawn.
    static inline engine::Channel<const MissionProgressionData&> OnUpdateMissions;
};

}  // namespace game

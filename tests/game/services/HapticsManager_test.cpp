// Vibrations: a connected gamepad that can rumble rumbles for the time asked; without one, or
// for no time at all, nothing happens and nothing is logged.

#include "engine/input/Rumble.h"
#include "game/services/HapticsManager.h"
#include "tests/game/run/PresentationFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace presentation_tests {
namespace {

using game::HapticsManager;
using HapticsTest = PresentationFixture;

TEST_F(HapticsTest, AGamepadRumblesForTheTimeAsked) {
    HapticsManager::Instance().Vibrate(100);
    HapticsManager::Instance().Vibrate(20);
    HapticsManager::Instance().Vibrate(0);
    HapticsManager::Instance().Vibrate(-5);
    HapticsManager::Instance().Vibrate(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(_rumble.calls, (std::vector<uint32_t>{100, 20, std::numeric_limits<uint32_t>::max()}));
}

TEST_F(HapticsTest, WithoutAGamepadNothingHappensSilently) {
    engine::Rumble::SetBackend(nullptr);
    Logs().Clear();
    HapticsManager::Instance().Vibrate(100);
    EXPECT_TRUE(_rumble.calls.empty());
    EXPECT_TRUE(Logs().Lines().empty());
}

}  // namespace
}  // namespace presentation_tests

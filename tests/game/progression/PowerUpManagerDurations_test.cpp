// The power-up manager's timed power-ups, as the run meets them: a pickup starts one for the
// duration of the player's level, the scooter warns before its end.

#include "engine/time/Time.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "tests/game/run/RunFixture.h"

#include <gtest/gtest.h>

namespace run_tests {
namespace {

using game::EPowerUpType;
using game::PowerUpManager;

// Runs timed power-ups frame by frame in a prepared run and measures, in game time, when each one
// warns and ends. A case supplies the type, the player's level and a duration table; the level is
// a zero-based index into that table. The test loads level and table into the manager, activates
// the power-up and compares the observed moments, in seconds from activation, with the expected
// ones. A last test covers a type for which no table was set up.
struct PowerUpCase {
    const char* name;
    EPowerUpType type;
    int level;
    std::vector<float> durations;  // the type's table, by level
    double preDeactivateAt;        // -1: never
    double endsAt;
};

// The run fixture is already a test class, so the parameter comes in through the interface class
// rather than a second test base.
class PowerUpTimingTest : public RunFixture, public ::testing::WithParamInterface<PowerUpCase> {};

TEST_P(PowerUpTimingTest, APowerUpLastsTheDurationOfThePlayersLevel) {
    const PowerUpCase& c = GetParam();
    game::PlayerData& record = game::GameManager::Instance().GetPlayerData();
    // Level and table are both in place before the record is announced below, so the manager has
    // them whichever it reads at that point.
    record.PowerUpLevels[c.type] = c.level;
    PowerUpManager& manager = PowerUpManager::Instance();
    game::PowerUpUpgradeDetails table;
    table.EPowerUpType = c.type;
    // The first number of each entry is the duration checked here; the second takes no part in
    // these checks.
    for (float d : c.durations) table.PowerupUprades.push_back({d, 100});
    manager._powerUpDetails.push_back(table);
    game::GameManager::OnPlayerDataLoaded.Raise(record);

    ChannelLog<EPowerUpType, float> started(PowerUpManager::OnActivatePowerUp);
    ChannelLog<EPowerUpType> ended(PowerUpManager::OnDeactivatePowerUp);
    ChannelLog<> preEnded(PowerUpManager::OnScooterPreDeactivate);
    // Game time does not start at 0 for the test, so later readings are taken relative to this
    // one.
    const double start = engine::Time::GameTime();
    manager.ActivatePowerUp(c.type);
    ASSERT_EQ(started.Count(), 1u);
    // The start event carries the duration chosen by level: level 2 in {10, 12, 15} gives 15.
    EXPECT_EQ(started.calls[0], std::make_tuple(c.type, c.durations[static_cast<size_t>(c.level)]));
    EXPECT_TRUE(manager.IsPowerUpActive(c.type));

    // -1 marks an event not yet seen, which lets the loop keep the first time it is noticed.
    double preEndedAt = -1;
    double endedAt = -1;
    // Checked between frames until the end event arrives. The limit of 3000 makes the test fail
    // rather than hang if it does not come.
    ASSERT_TRUE(StepUntil([&] {
        const double now = engine::Time::GameTime() - start;
        if (preEnded.Count() > 0 && preEndedAt < 0) preEndedAt = now;
        if (ended.Count() > 0 && endedAt < 0) endedAt = now;
        return endedAt >= 0;
    }, 3000));
    // Events are noticed at frame boundaries, so the times match within a small tolerance and not
    // exactly.
    EXPECT_NEAR(endedAt, c.endsAt, 0.05);
    if (c.preDeactivateAt < 0) {
        EXPECT_EQ(preEnded.Count(), 0u);
    } else {
        EXPECT_NEAR(preEndedAt, c.preDeactivateAt, 0.05);
    }
    EXPECT_EQ(std::get<0>(ended.calls[0]), c.type);
    EXPECT_FALSE(manager.IsPowerUpActive(c.type));
}

// The scooter warns 3.5 s before its end: 10 - 3.5 = 6.5. With a 2 s duration that moment would
// lie 1.5 s before the start, so the warning comes at the next frame, about 0.02 s in, and the end
// stays at 2.
INSTANTIATE_TEST_SUITE_P(
    Run, PowerUpTimingTest,
    ::testing::Values(PowerUpCase{"MagnetAtLevelTwo", EPowerUpType::Magnet, 2, {10, 12, 15}, -1, 15},
                      PowerUpCase{"ShieldAtLevelZero", EPowerUpType::Shield, 0, {8, 9}, -1, 8},
                      PowerUpCase{"ScooterWarnsThreeAndAHalfSecondsEarly", EPowerUpType::Scooter, 0, {10}, 6.5, 10},
                      PowerUpCase{"AShortScooterWarnsAtTheNextFrame", EPowerUpType::Scooter, 0, {2}, 0.02, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFixture, APowerUpWithoutATableEntryIsASetUpErrorAndStartsNothing) {
    PowerUpManager& manager = PowerUpManager::Instance();
    ChannelLog<EPowerUpType, float> started(PowerUpManager::OnActivatePowerUp);
    // No table has been added in this test, so the lookup for the default level 0 finds nothing.
    // The call logs the error and returns without a start event or an active power-up.
    manager.ActivatePowerUp(EPowerUpType::Magnet);
    EXPECT_EQ(started.Count(), 0u);
    EXPECT_FALSE(manager.IsPowerUpActive(EPowerUpType::Magnet));
    EXPECT_TRUE(Logs().Contains("no upgrade table entry for Magnet at level 0"));
}

}  // namespace
}  // namespace run_tests

// The power-up manager against the player record: what a loaded record announces to the store,
// buying upgrades (prices, the top level, refusals that change nothing, the record stored with
// the new level), and the consumable stock (the choice before a run, the revive offer, mission
// rewards).

#include "engine/core/SceneObject.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "tests/game/run/RunFixture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace progression_tests {
namespace {

using game::EConsumables;
using game::EPowerUpType;
using game::GameManager;
using game::PlayerData;
using game::PowerUpManager;
using run_tests::ChannelLog;

// Four tables of four levels; the costs tell the levels apart.
std::vector<game::PowerUpUpgradeDetails> Tables() {
    std::vector<game::PowerUpUpgradeDetails> tables;
    int base = 100;
    for (EPowerUpType type : game::kAllPowerUpTypes) {
        tables.push_back({type, {{10, 0}, {12, base}, {15, base * 2}, {20, base * 4}}});
        base += 100;
    }
    return tables;
}

class PowerUpManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().Scenes().Register("Splash", [] {});
        Eng().Scenes().Register("Game", [] {
            engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
            engine::SceneObject::Create("PowerUpManager").AddComponent<PowerUpManager>()._powerUpDetails = Tables();
        });
    }

    // The game scene loads with `record` in the store, as an earlier session left it.
    void Load(const PlayerData& record) {
        game::LocalDataManager::Instance().SetData("PlayerData", record);
        Eng().Scenes().LoadScene(GameManager::kGameSceneIndex);
        StepFrames(1);
    }
    PlayerData Stored() {
        return game::LocalDataManager::Instance().GetData<PlayerData>("PlayerData").value_or(PlayerData{});
    }
    PowerUpManager& Manager() { return PowerUpManager::Instance(); }
    PlayerData& Record() { return GameManager::Instance().GetPlayerData(); }
};

TEST_F(PowerUpManagerTest, ALoadedRecordAnnouncesEveryLevelWithItsNextPriceAndEveryStock) {
    PlayerData record;
    record.PowerUpLevels.Set(EPowerUpType::Magnet, 2);
    record.PowerUpLevels.Set(EPowerUpType::Shield, 3);   // the top level
    record.PowerUpLevels.Set(EPowerUpType::Scooter, 7);  // beyond the table
    record.ConsumablesCount.Set(EConsumables::HeadStart, 4);
    // Subscribed before the load: the announcements come with it.
    ChannelLog<EPowerUpType, int, int> levels(PowerUpManager::OnSetPowerUpDetails);
    ChannelLog<EConsumables, int> stock(PowerUpManager::OnSetConsumableDetails);
    Load(record);

    using L = std::tuple<EPowerUpType, int, int>;
    EXPECT_EQ(levels.calls, (std::vector<L>{{EPowerUpType::Magnet, 2, 400},
                                            {EPowerUpType::CoinDouble, 0, 200},
                                            {EPowerUpType::Shield, 3, -1},
                                            {EPowerUpType::Scooter, 3, -1}}));
    using C = std::tuple<EConsumables, int>;
    EXPECT_EQ(stock.calls, (std::vector<C>{{EConsumables::ScoreDouble, 1}, {EConsumables::ExtraLife, 1},
                                           {EConsumables::HeadStart, 4}}));
    // The level beyond the table plays the top level and stays stored as it was.
    EXPECT_TRUE(Logs().Contains("the player's Scooter level 7 is outside its table (0 to 3); playing level 3"));
    ChannelLog<EPowerUpType, float> started(PowerUpManager::OnActivatePowerUp);
    Manager().ActivatePowerUp(EPowerUpType::Scooter);
    EXPECT_EQ(started.calls, (std::vector<std::tuple<EPowerUpType, float>>{{EPowerUpType::Scooter, 20.0f}}));
    EXPECT_EQ(Record().PowerUpLevels.Get(EPowerUpType::Scooter), 7);
}

struct UpgradeCase {
    const char* name;
    int64_t coins;
    int level;  // the magnet's, before
    // Expected:
    bool bought;
    int64_t coinsAfter;
    int nextCost;     // announced with the new level
    bool refusedTop;  // asked at the top level: nothing at all
};

class UpgradeTest : public PowerUpManagerTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, AnUpgradeChargesTheNextLevelsCostOrChangesNothing) {
    const UpgradeCase& c = GetParam();
    PlayerData record;
    record.Coins = c.coins;
    record.PowerUpLevels.Set(EPowerUpType::Magnet, c.level);
    Load(record);
    ChannelLog<EPowerUpType, int, int> levels(PowerUpManager::OnSetPowerUpDetails);
    ChannelLog<> notEnough(PowerUpManager::OnShowNotEnoughCoins);
    ChannelLog<int64_t> coins(GameManager::OnUpdatePlayerCoins);

    Manager().RequestUpgradePowerUp(EPowerUpType::Magnet);

    const int levelAfter = c.bought ? c.level + 1 : c.level;
    EXPECT_EQ(Record().PowerUpLevels.Get(EPowerUpType::Magnet), levelAfter);
    EXPECT_EQ(Record().Coins, c.coinsAfter);
    if (c.bought) {
        EXPECT_EQ(levels.calls, (std::vector<std::tuple<EPowerUpType, int, int>>{{EPowerUpType::Magnet, levelAfter, c.nextCost}}));
        EXPECT_EQ(notEnough.Count(), 0u);
        // Stored together: the coins spent and the level they bought.
        EXPECT_EQ(Stored().Coins, c.coinsAfter);
        EXPECT_EQ(Stored().PowerUpLevels.Get(EPowerUpType::Magnet), levelAfter);
    } else {
        EXPECT_EQ(levels.Count(), 0u);
        EXPECT_EQ(coins.Count(), 0u);
        EXPECT_EQ(notEnough.Count(), c.refusedTop ? 0u : 1u);
        EXPECT_EQ(Stored().PowerUpLevels.Get(EPowerUpType::Magnet), c.level);
    }
    if (c.refusedTop) {
        EXPECT_TRUE(Logs().Contains("Magnet is at its top level 3; there is no upgrade to buy"));
    }
    // Every other power-up is untouched.
    for (EPowerUpType other : {EPowerUpType::CoinDouble, EPowerUpType::Shield, EPowerUpType::Scooter}) {
        EXPECT_EQ(Record().PowerUpLevels.Get(other), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PowerUpManager, UpgradeTest,
    ::testing::Values(UpgradeCase{"FirstLevel", 1000, 0, true, 900, 200, false},
                      UpgradeCase{"ToTheTopLevelExactlyPaid", 400, 2, true, 0, -1, false},
                      UpgradeCase{"OneCoinShort", 199, 1, false, 199, 0, false},
                      UpgradeCase{"AtTheTopLevel", 5000, 3, false, 5000, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowerUpManagerTest, ChoosingAConsumableSpendsItAtOnceAndStartsTheRun) {
    PlayerData record;
    record.ConsumablesCount.Set(EConsumables::ScoreDouble, 0);
    Load(record);
    ChannelLog<const std::vector<EConsumables>&> offers(PowerUpManager::OnShowConsumableButtons);
    ChannelLog<EConsumables, int> stock(PowerUpManager::OnSetConsumableDetails);
    ChannelLog<EConsumables> chosen(PowerUpManager::OnActivateConsumable);
    ChannelLog<> starts(GameManager::OnGameStart);

    ASSERT_TRUE(Manager().HasConsumables());
    EXPECT_EQ(std::get<0>(offers.calls.at(0)), (std::vector<EConsumables>{EConsumables::ExtraLife, EConsumables::HeadStart}));
    EXPECT_FALSE(Manager().HasConsumable(EConsumables::ScoreDouble));
    EXPECT_TRUE(Manager().HasConsumable(EConsumables::HeadStart));
    EXPECT_FALSE(GameManager::Instance().IsGameStarted);

    Manager().ActivateConsumable(EConsumables::HeadStart);
    EXPECT_EQ(Manager().EActiveConsumable(), EConsumables::HeadStart);
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::HeadStart), 0);
    EXPECT_EQ(stock.calls, (std::vector<std::tuple<EConsumables, int>>{{EConsumables::HeadStart, 0}}));
    EXPECT_EQ(chosen.calls, (std::vector<std::tuple<EConsumables>>{{EConsumables::HeadStart}}));
    EXPECT_EQ(starts.Count(), 1u);
    EXPECT_TRUE(GameManager::Instance().IsGameStarted);
    // The stock is part of the record the run's end stores.
    GameManager::Instance().ShowGameOver();
    EXPECT_EQ(Stored().ConsumablesCount.Get(EConsumables::HeadStart), 0);
    EXPECT_EQ(Stored().ConsumablesCount.Get(EConsumables::ExtraLife), 1);
}

TEST_F(PowerUpManagerTest, TheReviveOfferSpendsAnExtraLifeQuietlyAndRevivesForTheRestOfTheScene) {
    Load(PlayerData{});
    GameManager::Instance().StartGame();
    ChannelLog<EConsumables, int> stock(PowerUpManager::OnSetConsumableDetails);
    ChannelLog<EConsumables> effects(PowerUpManager::OnStartConsumableEffect);
    Manager().ExtraLifeUsed();
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::ExtraLife), 0);
    EXPECT_FALSE(Manager().HasConsumable(EConsumables::ExtraLife));
    EXPECT_EQ(stock.Count(), 0u);
    EXPECT_FALSE(Manager().IsReviveFromMenu);
    Manager().Revive();
    EXPECT_TRUE(Manager().IsReviveFromMenu);
    EXPECT_EQ(effects.calls, (std::vector<std::tuple<EConsumables>>{{EConsumables::ExtraLife}}));
    // No consumable was chosen for this run, and none is now.
    EXPECT_EQ(Manager().EActiveConsumable(), EConsumables::None);
    StepSeconds(5.0);
    EXPECT_TRUE(Manager().IsReviveFromMenu);

    // The next scene has a new manager.
    Eng().Scenes().LoadScene(0);
    StepFrames(1);
    Load(Stored());
    EXPECT_FALSE(Manager().IsReviveFromMenu);
}

TEST_F(PowerUpManagerTest, AMissionRewardAddsToTheStockAndTellsTheStore) {
    Load(PlayerData{});
    ChannelLog<EConsumables, int> stock(PowerUpManager::OnSetConsumableDetails);
    Manager().AddConsumable(EConsumables::HeadStart, 2);
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::HeadStart), 3);
    EXPECT_EQ(stock.calls, (std::vector<std::tuple<EConsumables, int>>{{EConsumables::HeadStart, 3}}));
}

}  // namespace
}  // namespace progression_tests

namespace progression_tests {
namespace {

// Whatever asks, the stock never goes below 0: a consumable chosen with none in stock is not
// granted (the run starts without it), and a revive's extra life or a negative refill stop at 0.
TEST_F(PowerUpManagerTest, ConsumableCountsNeverGoBelowZero) {
    PlayerData record;
    for (auto& [type, count] : record.ConsumablesCount) count = 0;
    Load(record);
    Manager().ActivateConsumable(EConsumables::HeadStart);
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::HeadStart), 0);
    EXPECT_EQ(Manager().EActiveConsumable(), EConsumables::None);
    EXPECT_TRUE(GameManager::Instance().IsGameStarted) << "the run starts all the same";

    Manager().ExtraLifeUsed();
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::ExtraLife), 0);
    Manager().AddConsumable(EConsumables::ScoreDouble, -5);
    EXPECT_EQ(Record().ConsumablesCount.Get(EConsumables::ScoreDouble), 0);
}

}  // namespace
}  // namespace progression_tests

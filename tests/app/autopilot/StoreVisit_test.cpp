// The autopilot's store visit in the game as the executable runs it: from the menu's store button
// it buys, through the upgrade buttons, the upgrades the coins pay for, cheapest first, then
// closes the store and starts the run with one tap that the store never saw; the store's events
// reach the local analytics sink under their names.

#include "app/GameSession.h"
#include "app/autopilot/Autopilot.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalAnalytics.h"
#include "game/progression/PlayerData.h"
#include "game/run/GameManager.h"
#include "game/ui/screens/PowerUpUIPanel.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameSessionFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using game::EPowerUpType;
using game::GameManager;

class StoreVisitPlay : public testing_support::GameSessionFixture {
protected:
    static bool InGameScene() {
        const engine::Scene* scene = engine::SceneManager::Current().ActiveScene();
        return scene && scene->BuildIndex() == scenes::kGameSceneIndex && !engine::SceneManager::Current().IsLoading() &&
               GameManager::HasInstance();
    }
    static const game::PowerUpUIPanel* Store() {
        return engine::World::Current().FindObjectOfType<game::PowerUpUIPanel>(true);
    }
    // The names of the events in the sink's file, in order.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const std::string& line : engine::LocalAnalytics::ReadLines(DataDir() / engine::LocalAnalytics::kFileName)) {
            names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
        }
        return names;
    }
};

TEST_F(StoreVisitPlay, ItBuysTheUpgradesItCanPayForThenClosesTheStoreAndStartsTheRun) {
    app::GameSession& session = Start();
    ASSERT_TRUE(PlayUntil(InGameScene, 10));
    // 1100 coins pay for the four first levels (250 each) and leave too few for a second (600).
    GameManager::Instance().GetPlayerData().Coins = 1100;

    int starts = 0;
    bool storeUpAtStart = true;
    const auto id = GameManager::OnGameStart.Subscribe([&] {
        ++starts;
        const game::PowerUpUIPanel* store = Store();
        storeUpAtStart = store && (store->IsPanelActive || store->IsVisible);
    });
    const bool started = PlayUntil([] { return GameManager::Instance().IsGameStarted; }, 20);
    GameManager::OnGameStart.Unsubscribe(id);
    ASSERT_TRUE(started);

    EXPECT_EQ(session.Pilot()->Store().Purchases(), 4);
    const game::PlayerData& record = GameManager::Instance().GetPlayerData();
    EXPECT_EQ(record.Coins, 100);
    for (EPowerUpType type : {EPowerUpType::Magnet, EPowerUpType::CoinDouble, EPowerUpType::Shield, EPowerUpType::Scooter}) {
        EXPECT_EQ(record.PowerUpLevels.Get(type), 1) << game::ToString(type);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(storeUpAtStart) << "the run started from the menu, after the store had closed";

    // The store's events, in the sink's file once the game has quit.
    End();
    std::vector<std::string> names = EventNames();
    std::erase_if(names, [](const std::string& n) { return n.find("Store") == std::string::npos && !n.starts_with("PowerUp_"); });
    // Each press once: the page as the store comes up, the completed show, the four upgrades
    // (equal prices in the store's order), the booster tab.
    EXPECT_EQ(names, (std::vector<std::string>{"Open_PowerUp_Store", "Open_Store", "PowerUp_Magnet_Upgrade",
                                               "PowerUp_CoinDouble_Upgrade", "PowerUp_Shield_Upgrade",
                                               "PowerUp_Scooter_Upgrade", "Open_Booster_Store"}));
}

TEST_F(StoreVisitPlay, WithNothingToPayForItOnlyLooksAndPlays) {
    app::GameSession& session = Start();
    ASSERT_TRUE(PlayUntil([] { return InGameScene() && GameManager::Instance().IsGameStarted; }, 20));
    EXPECT_EQ(session.Pilot()->Store().Purchases(), 0);
    EXPECT_EQ(GameManager::Instance().GetPlayerData().Coins, 0);
    for (EPowerUpType type : {EPowerUpType::Magnet, EPowerUpType::CoinDouble, EPowerUpType::Shield, EPowerUpType::Scooter}) {
        EXPECT_EQ(GameManager::Instance().GetPlayerData().PowerUpLevels.Get(type), 0) << game::ToString(type);
    }
}

}  // namespace

/*
 * Gives the screen tests a small game to run against and the helpers to fill it. SetUp registers
 * the scenes and starts counting game starts, but the managers exist only after a test calls Load.
 * Load stores the record before it loads the scene, so the record is there when the managers come
 * up, and then makes a new canvas. Screens must therefore be made after Load. Record gives the
 * copy held by GameManager, while Stored reads back what the data manager keeps.
 */
#pragma once
// The run's screens in a headless engine: a game scene with the run manager and the power-up
// manager (four tables of four levels), a stored player record, and each screen made in its
// smallest form (the game's layouts are in scenes/ui).

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/run/GameManager.h"
#include "game/run/HardwareInputManager.h"
#include "game/progression/PlayerData.h"
#include "game/ui/screens/ConsumablePopUpUI.h"
#include "tests/support/EngineFixture.h"

#include <array>
#include <vector>

namespace screens_tests {

// The second number of a row is the price of reaching it: going from level 0 to 1 costs 100, and
// from level 2 to 3 costs 400. Row 0 is the starting level and costs nothing.
inline std::vector<game::PowerUpUpgradeDetails> Tables() {
    std::vector<game::PowerUpUpgradeDetails> tables;
    for (game::EPowerUpType type : game::kAllPowerUpTypes) tables.push_back({type, {{10, 0}, {12, 100}, {15, 200}, {20, 400}}});
    return tables;
}

// The order matters, as the tests pick rows of the store and the offer by position in this list.
inline constexpr std::array<game::EConsumables, 3> kConsumables = {game::EConsumables::ExtraLife, game::EConsumables::HeadStart,
                                                                   game::EConsumables::ScoreDouble};

class ScreensFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // An empty scene goes first so that Game takes the second place.
        Eng().Scenes().Register("Splash", [] {});
        Eng().Scenes().Register("Game", [] {
            engine::SceneObject::Create("GameManager").AddComponent<game::GameManager>();
            engine::SceneObject::Create("HardwareInputManager").AddComponent<game::HardwareInputManager>();
            engine::SceneObject::Create("PowerUpManager").AddComponent<game::PowerUpManager>()._powerUpDetails = Tables();
        });
        _canvas = &engine::CreateUiObject("Canvas", nullptr);
        _canvas->AddComponent<engine::Canvas>();
        // The callback captures this fixture while the event is static, so the id is kept for
        // TearDown to remove it. Left subscribed, it would write to a destroyed object in a later
        // test.
        _startId = game::GameManager::OnGameStart.Subscribe([this] { ++_starts; });
    }

    void TearDown() override {
        game::GameManager::OnGameStart.Unsubscribe(_startId);
        EngineFixture::TearDown();
    }

    // The game scene loads with `record` stored; the screens are made after it.
    void Load(const game::PlayerData& record) {
        game::LocalDataManager::Instance().SetData("PlayerData", record);
        Eng().Scenes().LoadScene(game::GameManager::kGameSceneIndex);
        StepFrames(1);
        // MakeOffer and the stores parent to this pointer, so from here on they land in the loaded
        // scene's canvas and not in the one from SetUp.
        _canvas = &engine::CreateUiObject("Canvas", nullptr);
        _canvas->AddComponent<engine::Canvas>();
    }
    static game::PlayerData RecordWith(int consumables, int64_t coins = 0) {
        game::PlayerData record;
        record.IsFTUEComplete = true;
        record.Coins = coins;
        for (auto& [type, count] : record.ConsumablesCount) count = consumables;
        return record;
    }
    game::PlayerData Stored() {
        // With nothing stored the result is a default record, so a test can compare fields without
        // checking for absence first.
        return game::LocalDataManager::Instance().GetData<game::PlayerData>("PlayerData").value_or(game::PlayerData{});
    }
    // A reference, so a test can change the record in place; such a write tells no screen about
    // it.
    game::PlayerData& Record() { return game::GameManager::Instance().GetPlayerData(); }

    engine::TextLabel& Label(engine::SceneObject& parent) {
        return engine::CreateUiObject("Label", &parent).AddComponent<engine::TextLabel>();
    }

    // An offer strip of one button per consumable.
    game::ConsumablePopUpUI& MakeOffer() {
        engine::SceneObject& holder = engine::CreateUiObject("Offer", _canvas);
        // Inactive until the strip and its buttons are listed, so the offer wakes with them in
        // place.
        holder.SetActive(false);
        engine::SceneObject& strip = engine::CreateUiObject("Strip", &holder);
        engine::LayoutRect::Of(strip).Place({0, 0.5f}, {40, 0}, {600, 300});
        auto& offer = holder.AddComponent<game::ConsumablePopUpUI>();
        offer._rectTransform = &engine::LayoutRect::Of(strip);
        for (game::EConsumables type : kConsumables) {
            engine::SceneObject& b = engine::CreateUiObject("Button", &strip);
            b.AddComponent<engine::UiImage>();
            offer._consumableComponentList.push_back({type, &b.AddComponent<engine::Button>(), &Label(b)});
        }
        holder.SetActive(true);
        return offer;
    }

    engine::SceneObject* _canvas = nullptr;
    int _starts = 0;

private:
    engine::SubscriptionId _startId = 0;
};

}  // namespace screens_tests

#pragma once
// The game scene loaded headless, for the tests of how the run looks and starts: a player record
// with the tutorial done, so a started run is a normal run driven by the swipe input.

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "game/foundation/JsonText.h"
#include "game/foundation/LocalDataManager.h"
#include "game/progression/PlayerData.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace scenes_look_tests {

class LookFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Eng().Input().SetScreenSize(1080, 1920);
        scenes::RegisterGameScenes(Eng());
    }

    // Loads the game scene with a stored record: the tutorial done, the welcome reward claimed
    // unless `welcomed` is false, and `consumables` of each consumable owned.
    void LoadGame(int consumables = 0, bool welcomed = true) {
        game::PlayerData record;
        record.IsFTUEComplete = true;
        record.IsWelcomeScreenShown = welcomed;
        for (auto& [type, count] : record.ConsumablesCount) count = consumables;
        game::LocalDataManager::Instance().SetData("PlayerData", record);
        Eng().Scenes().LoadScene(scenes::kGameSceneIndex);
        StepFrames(1);
    }

    template <typename T>
    static T* Find(bool includeInactive = true) {
        return engine::World::Current().FindObjectOfType<T>(includeInactive);
    }
    static engine::SceneObject* Object(std::string_view name) { return engine::World::Current().Find(name); }
};

}  // namespace scenes_look_tests

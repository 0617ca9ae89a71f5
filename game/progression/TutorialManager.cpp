#include "game/progression/TutorialManager.h"

#include "engine/util/Log.h"
#include "game/run/GameManager.h"

namespace game {

void TutorialManager::OnStart() {
    engine::Log::Info("Tutorial not built yet: the first run is played with the swipe input");
    GameManager::Instance().TutorialCompleted();
}

}  // namespace game

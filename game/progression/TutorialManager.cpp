#include "game/progression/TutorialManager.h"

#include "engine/util/Log.h"
#include "game/foundation/RunHost.h"

namespace game {

void TutorialManager::OnStart() {
    engine::Log::Info("Tutorial not built yet: the first run is played with the swipe input");
    RunHost::Instance().TutorialCompleted();
}

}  // namespace game

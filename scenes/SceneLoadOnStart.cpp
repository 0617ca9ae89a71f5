/*
 * Runs a routine that holds back a scene load until the start-up work is complete.
 */
#include "scenes/SceneLoadOnStart.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "scenes/StartupProgress.h"

namespace scenes {

void SceneLoadOnStart::OnStart() { StartRoutine(Load()); }

engine::Routine SceneLoadOnStart::Load() {
    if (engine::Engine::Current().HasFixedClock()) {
        StartupProgress::WaitUntilComplete();
    } else {
        // Polling through the routine lets frames go on while the work finishes.
        co_await engine::WaitUntil([] { return StartupProgress::IsComplete(); });
    }
    engine::SceneManager::Current().LoadSceneAsync(_buildIndex);
    co_return;
}

}  // namespace scenes

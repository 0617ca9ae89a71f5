#include "scenes/SceneLoadOnStart.h"

#include "engine/core/SceneManager.h"

namespace scenes {

void SceneLoadOnStart::OnStart() { StartRoutine(Load()); }

engine::Routine SceneLoadOnStart::Load() {
    co_await engine::WaitForSeconds(_delay);
    engine::SceneManager::Current().LoadSceneAsync(_buildIndex);
}

}  // namespace scenes

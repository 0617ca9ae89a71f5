/*
 * Marks the owner as keep-alive in the current world on creation.
 */
#include "game/foundation/DontDestroyOnLoad.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace game {

void DontDestroyOnLoad::OnCreate() { engine::World::Current().MarkKeepAlive(Owner()); }

}  // namespace game

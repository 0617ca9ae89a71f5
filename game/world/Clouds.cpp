/*
 * Moves the layer along z only, from an offset taken once at the start. With the runner at z 10
 * and the layer at 30, _offset.z is -20, so a runner at 100 puts the layer at 120.
 */
#include "game/world/Clouds.h"

#include "engine/core/SceneObject.h"

namespace game {

void Clouds::Activate(bool isActivate) {
    if (Node().ChildCount() == 0) return;
    Node().Child(0)->Owner().SetActive(isActivate);
}

void Clouds::OnStart() {
    const engine::SceneObject* character = _character.Get();
    if (character) _offset = character->Node().Position() - Node().Position();
}

void Clouds::OnUpdate() {
    const engine::SceneObject* character = _character.Get();
    if (!character) return;
    const engine::Vec3 own = Node().Position();
    Node().SetPosition({0, own.y, character->Node().Position().z - _offset.z});
}

}  // namespace game

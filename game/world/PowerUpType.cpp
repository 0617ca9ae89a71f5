#include "game/world/PowerUpType.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/NodeTweens.h"

namespace game {

void PowerUpType::OnEnable() {
    Node().SetLocalRotation(engine::Quat::Identity());
    _spin = engine::Tweens::LocalRotateBy(Node(), {0, 360, 0}, kTurnSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
}

void PowerUpType::OnDisable() { _spin.Kill(); }

}  // namespace game

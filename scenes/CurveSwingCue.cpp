/*
 * Ties the swing to two run events: whichever fires, StartSwing asks the curve handler for a slow
 * curve. The subscriptions last only while the component is enabled, and a null handler is
 * skipped.
 */
#include "scenes/CurveSwingCue.h"

#include "game/run/GameManager.h"
#include "game/world/CurveHandler.h"

namespace scenes {

void CurveSwingCue::OnEnable() {
    game::GameManager::OnStartAnimationComplete.Subscribe(this, &CurveSwingCue::StartSwing);
    game::GameManager::OnIncreaseDifficulty.Subscribe(this, &CurveSwingCue::StartSwing);
}

void CurveSwingCue::OnDisable() {
    game::GameManager::OnStartAnimationComplete.Unsubscribe(this, &CurveSwingCue::StartSwing);
    game::GameManager::OnIncreaseDifficulty.Unsubscribe(this, &CurveSwingCue::StartSwing);
}

void CurveSwingCue::StartSwing() {
    if (game::CurveHandler* handler = _curveHandler.Get()) handler->StartSlowCurve();
}

}  // namespace scenes

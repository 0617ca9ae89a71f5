/*
 * Copies the two strengths to the bend controller at every update, so a change made by a swing's
 * tween shows without further calls. The swing is a routine that runs one tween out, waits for its
 * end and then runs a second one back.
 */
#include "game/world/CurveHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"
#include "game/world/WorldBendController.h"

namespace game {

void CurveHandler::OnEnable() {
    // A controller already set is kept; without one on this object either, OnUpdate does nothing.
    if (!CurveController) CurveController = Owner().GetComponent<WorldBendController>();
}

void CurveHandler::OnUpdate() {
    WorldBendController* controller = CurveController.Get();
    if (!controller) return;
    controller->HorizontalBendSize = CurveStrengthX * kStrengthToBendSize;
    controller->VerticalBendSize = CurveStrengthY * kStrengthToBendSize;
}

void CurveHandler::StartSlowCurve() {
    if (!AnimateCurve || _isAutoCurveStarted) return;
    _isAutoCurveStarted = true;
    _swing = StartRoutine(SlowCurve());
}

void CurveHandler::StopSlowCurve() { StopRoutine(_swing); }

engine::TweenHandle CurveHandler::TweenStrengthX(float target) {
    // Targeted at this component, so a handler destroyed mid-swing is never written to again.
    return engine::Tweens::To([this] { return CurveStrengthX; }, [this](float x) { CurveStrengthX = x; }, target,
                              kSwingHalfSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

engine::Routine CurveHandler::SlowCurve() {
    // The swing goes to one of the two ends with equal chance, not to a value between them.
    const float side = engine::Random::Value() < 0.5f ? XCurveRange.Min : XCurveRange.Max;
    const engine::TweenHandle out = TweenStrengthX(side);
    co_await engine::WaitWhile([out] { return out.IsActive(); });
    const engine::TweenHandle back = TweenStrengthX(0);
    co_await engine::WaitWhile([back] { return back.IsActive(); });
    // Reached after both tweens have ended, this lets StartSlowCurve accept a request again.
    _isAutoCurveStarted = false;
}

}  // namespace game

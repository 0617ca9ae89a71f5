#pragma once
// Drives the strength of the world bend: every frame it sets its controller's horizontal and
// vertical bend sizes to a tenth of CurveStrengthX and CurveStrengthY (the defaults, 1 and 1,
// bend by 0.1 each way). On request it swings the sideways strength slowly out to one end of
// XCurveRange and back to 0, over ten seconds each way.
//
// Nothing in the game's code starts or stops a swing: scene content does. A stopped swing stays
// marked as running, so later requests are ignored, and the strength tween it had started still
// runs to its end. After a swing the sideways strength rests at 0, not where it started.
// CurveStrengthY is never animated.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/world/RangeData.h"

namespace game {

class WorldBendController;

class CurveHandler : public engine::Component {
public:
    // Bend size per unit of strength.
    static constexpr float kStrengthToBendSize = 0.1f;
    // Seconds of each half of a swing (out to the side, back to straight).
    static constexpr float kSwingHalfSeconds = 10.0f;

    float CurveStrengthX = 1;
    float CurveStrengthY = 1;
    bool AnimateCurve = true;
    // Set by the scene; else the controller on this object, taken when the handler is enabled.
    engine::Ref<WorldBendController> CurveController;
    // The two sideways strengths a swing may reach.
    RangeData XCurveRange;

    void StartSlowCurve();
    void StopSlowCurve();
    // A slow swing is running.
    bool IsAutoCurveStarted() const { return _isAutoCurveStarted; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::Routine SlowCurve();
    engine::TweenHandle TweenStrengthX(float target);

    bool _isAutoCurveStarted = false;
    engine::RoutineHandle _swing;
};

}  // namespace game

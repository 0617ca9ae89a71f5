#pragma once
// A vehicle built into a segment that drives down its lane at the runner once the runner reaches
// the segment. It parks on its segment while the segment is laid out; Move sends it along world z
// to 15 units before the segment's near end, so it passes the runner and ends behind it. The drive
// can be frozen where it stands (the runner died), rewound toward where it started and resumed
// toward its target (the revive sequence).
//
// Reactivation (the segment reused from the pool) puts it back on its segment and ends any drive;
// a drive is never left running on an inactive vehicle. The vehicle carries the tag
// "MovingObstacle" and colliders on the obstacle layer; both are its template's.

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/util/Math.h"

namespace game {

class MovingObstacle : public engine::Component {
public:
    static constexpr float kDriveEndBeforeSegment = 15.0f;
    // A rewind takes this share of the drive's time.
    static constexpr float kRewindShare = 0.75f;

    // --- Template values ---------------------------------------------------------------------
    engine::Ease _ease = engine::Ease::Linear;
    float _moveCompleteTime = 4.0f;  // seconds of the drive

    // Starts the drive; `targetPosZ` is the near end of the vehicle's own segment.
    void Move(float targetPosZ);
    // Back toward the start over 0.75 of the drive time in real time, while a drive is under way.
    void Rewind();
    // On toward the target over the whole drive time, from where it stands, while a drive is
    // under way.
    void Resume();
    // Stops the drive where it stands.
    void Stop();

    bool WasMoving() const { return _wasMoving; }
    float TargetPosZ() const { return _targetPosZ; }
    float StartPosition() const { return _startPosition; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DriveTo(float z, float seconds, bool realTime, bool endsDrive);

    bool _wasMoving = false;
    float _targetPosZ = 0;
    float _startPosition = 0;
    engine::Vec3 _initialPosition{};
    engine::TweenHandle _tween;
};

}  // namespace game

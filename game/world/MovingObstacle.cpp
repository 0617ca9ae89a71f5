/*
 * Runs a vehicle's drive as one tween along world z, which DriveTo replaces at each change of
 * direction, while _wasMoving remembers that a drive is unfinished even when it is stopped.
 */
#include "game/world/MovingObstacle.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/NodeTweens.h"

namespace game {

void MovingObstacle::OnCreate() { _initialPosition = Node().LocalPosition(); }

void MovingObstacle::OnEnable() {
    // Comes before the start is read: the world z depends on where the segment now stands.
    Node().SetLocalPosition(_initialPosition);
    _startPosition = Node().Position().z;
}

void MovingObstacle::OnDisable() {
    // A drive left running would move the parked vehicle of the segment's next use.
    Stop();
    _wasMoving = false;
}

void MovingObstacle::DriveTo(float z, float seconds, bool realTime, bool endsDrive) {
    Stop();
    _tween = engine::Tweens::MoveZ(Node(), z, seconds).SetEase(_ease).SetRealTime(realTime);
    // A rewind leaves the flag set when it completes, or Resume would do nothing.
    if (endsDrive) _tween.OnComplete([this] { _wasMoving = false; });
}

void MovingObstacle::Move(float targetPosZ) {
    _wasMoving = true;
    // A segment beginning at z 200 gives a target of 185.
    _targetPosZ = targetPosZ - kDriveEndBeforeSegment;
    DriveTo(_targetPosZ, _moveCompleteTime, false, true);
}

void MovingObstacle::Rewind() {
    if (!_wasMoving) return;
    DriveTo(_startPosition, _moveCompleteTime * kRewindShare, true, false);
}

void MovingObstacle::Resume() {
    if (!_wasMoving) return;
    DriveTo(_targetPosZ, _moveCompleteTime, false, true);
}

void MovingObstacle::Stop() { _tween.Kill(); }

}  // namespace game

/*
 * Sends one train on a trip and takes it back. SpawnAt stores both ends of the trip, and Rewind
 * and Resume swap the running tween for one toward either end; each kills the old tween first, so
 * two never pull at the same z.
 */
#include "game/world/Train.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/NodeTweens.h"
#include "engine/util/Random.h"
#include "game/services/AudioManager.h"

namespace game {

float Train::EndPointZ() const {
    const engine::SceneObject* end = _endPoint.Get();
    // Without an end object the train's own position serves as its rear end.
    return end ? end->Node().Position().z : Node().Position().z;
}

void Train::SpawnAt(float spawnPointX, float spawnPointY, float spawnPointZ, float targetMoveZ, bool isMove) {
    _isFree = false;
    _isMoving = isMove;
    _targetposZ = targetMoveZ;
    _startPosZ = spawnPointZ;
    _tween.Kill();
    Node().SetPosition({spawnPointX, spawnPointY, spawnPointZ});
    if (engine::SceneObject* trigger = _audioTrigger.Get()) trigger->SetActive(isMove);
    AudioManager::Instance().StopAudio("Train");
    Owner().SetActive(true);
    if (!isMove) return;
    // The tween moves the root, so the target is shifted by the train's length, measured after
    // placement: with the rear 40 beyond the root and a target of 0, the root travels to -40.
    _targetposZ -= EndPointZ() - Node().Position().z;
    const int seconds = engine::Random::Range(kMinTripSeconds, kMaxTripSeconds + 1);
    _tween = engine::Tweens::MoveZ(Node(), _targetposZ, static_cast<float>(seconds)).SetRealTime();
}

void Train::RemoveFromSceneCheck(float pointZ) {
    if (_isFree || pointZ < EndPointZ()) return;
    _tween.Kill();
    Owner().SetActive(false);
    _isFree = true;
}

void Train::Rewind() {
    if (_isFree || !_isMoving) return;
    _tween.Kill();
    _tween = engine::Tweens::MoveZ(Node(), _startPosZ, kRewindSeconds);
}

void Train::Resume() {
    if (_isFree || !_isMoving) return;
    _tween.Kill();
    // The stored target already includes that shift, so the rear again ends at the line.
    _tween = engine::Tweens::MoveZ(Node(), _targetposZ, kResumeSeconds);
}

}  // namespace game

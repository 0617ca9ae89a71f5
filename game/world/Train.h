#pragma once
// The train: one object that the platform generator sends along the track beside the lanes every
// so many segments, either parked or running at the runner. A running trip is a real-time tween of
// the train's z that ends with its rear end at the clean-up line; the trip's sound trigger is armed
// only for a running trip. The train is free (inactive) until it is sent, and free again once the
// clean-up line has passed its rear end, so at most one trip exists at a time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SceneObject;
}

namespace game {

class Train : public engine::Component {
public:
    // A running trip lasts a whole number of seconds in this range.
    static constexpr int kMinTripSeconds = 8;
    static constexpr int kMaxTripSeconds = 14;
    static constexpr float kRewindSeconds = 8.0f;
    static constexpr float kResumeSeconds = 6.0f;

    // --- Template values ---------------------------------------------------------------------
    // The train's rear end, the end farthest along +z.
    engine::Ref<engine::SceneObject> _endPoint;
    // The object of the sound trigger that plays the train's sound as the runner passes.
    engine::Ref<engine::SceneObject> _audioTrigger;

    bool IsFree() const { return _isFree; }
    bool IsMoving() const { return _isMoving; }

    // Places the train at (x, y, z) and activates it; a running trip (`isMove`) then drives it so
    // that its rear end arrives at `targetMoveZ`.
    void SpawnAt(float spawnPointX, float spawnPointY, float spawnPointZ, float targetMoveZ, bool isMove);
    // Takes the train off the track once `pointZ` is at or beyond its rear end.
    void RemoveFromSceneCheck(float pointZ);
    // A running trip: back toward its start over 8 s, on toward its end over 6 s (game time).
    void Rewind();
    void Resume();

private:
    float EndPointZ() const;

    bool _isFree = true;
    bool _isMoving = false;
    float _targetposZ = 0;
    float _startPosZ = 0;
    engine::TweenHandle _tween;
};

}  // namespace game

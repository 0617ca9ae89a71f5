#pragma once
// What the world sees of the runner: its announcements, its speed and the end of the scooter's
// flight. The level driver and the coin pick-up stand below the runner (run/MainCharacterController),
// which implements this; they hold it as a scene value.

#include "engine/core/Component.h"
#include "game/world/CharacterEvents.h"

namespace engine {
class SceneObject;
}

namespace game {

class RunnerBody : public engine::Component {
public:
    // The runner's announcements (one instance for every runner).
    static inline CharacterEvents CharacterEvent;

    virtual bool IsReachedMaxSpeed() const = 0;
    virtual float CurrentMoveSpeed() const = 0;
    // The scooter's flight ends after the last sky coin, `lastSkyCoin` (null when there is none).
    virtual void StopScooterPowerUpProcess(engine::SceneObject* lastSkyCoin) = 0;
};

}  // namespace game

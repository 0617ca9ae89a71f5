#pragma once
// The runner's announcements, one channel per event. The single instance is
// MainCharacterController::CharacterEvent; the runner's presentation, the chaser, the camera,
// the missions and the level driver listen to it. Directions are −1 (left, towards lane 0),
// 0 (ahead) and +1 (right); a death direction of 3 means a moving obstacle hit the runner.
// Everything is raised through SafeInvoke.

#include "engine/core/Channel.h"
#include "game/progression/EPowerUpType.h"

namespace game {

struct CharacterEvents {
    engine::Channel<> OnRun;                 // starts or resumes running
    engine::Channel<> OnJump;                // a jump starts
    engine::Channel<> OnLand;                // touches ground at the end of a jump
    engine::Channel<> OnRevive;              // a revive starts
    engine::Channel<> OnReachedSkyLimit;     // the scooter reached its flying height
    engine::Channel<> OnFreeFallLand;        // landed after the scooter
    engine::Channel<bool> OnFreeze;          // frozen
    engine::Channel<bool> OnSlide;           // started
    engine::Channel<bool, int> OnStumble;    // started, direction
    engine::Channel<int> OnLaneSwitch;       // direction
    engine::Channel<int> OnDie;              // direction, or 3 for a moving obstacle
    engine::Channel<bool, EPowerUpType> OnActivatePowerUp;  // active, type
    engine::Channel<bool> OnActivateHeadStart;              // active
};

}  // namespace game

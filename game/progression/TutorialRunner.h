#pragma once
// What the tutorial drives of the runner: the pieces of its physics step, the three actions it
// teaches, the freeze that holds it in front of a taught obstacle, and the start of its run.
// The runner (run/MainCharacterController) implements it; the tutorial stands below the run and
// reaches the runner only through this.

#include "engine/util/Math.h"

namespace game {

class TutorialRunner {
public:
    virtual void CalculateYMotion() = 0;
    virtual void CalculateXMotion() = 0;
    virtual void ApplyMotion() = 0;
    // -1 left, +1 right; false when the switch is refused.
    virtual bool SwitchLane(int direction) = 0;
    virtual bool Jump() = 0;
    virtual bool Slide() = 0;
    // A frozen runner neither moves nor probes for collisions.
    virtual void Freeze(bool isStart) = 0;
    virtual void StartMoving() = 0;
    // Where the look ahead for taught obstacles starts: the runner's position.
    virtual engine::Vec3 ProbeOrigin() const = 0;

protected:
    ~TutorialRunner() = default;
};

}  // namespace game

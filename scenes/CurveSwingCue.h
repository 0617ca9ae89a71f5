#pragma once
// Starts the slow sideways swing of the world bend as the run gets going and again at each step
// up in difficulty, so the track curves away one way and then the other during a long run. A
// request while a swing is on is ignored by the handler, so a swing always runs its course.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {
class CurveHandler;
}

namespace scenes {

class CurveSwingCue : public engine::Component {
public:
    engine::Ref<game::CurveHandler> _curveHandler;

    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSwing();

};

}  // namespace scenes

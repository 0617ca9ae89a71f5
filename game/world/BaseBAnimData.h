#pragma once
// The animation of a brand advert: what Play, Stop and Restart do to its display. Subclasses
// build the sequences; when created it hides the display of its advert's type and initializes
// from its BrandingData, and when destroyed it kills both sequences.

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "game/world/BrandingData.h"

namespace game {

class BaseBAnimData : public engine::Component {
public:
    engine::SequenceHandle PlaySequence;
    engine::SequenceHandle StopSequence;
    game::BrandingData BrandingData;
    int LoopCount = -1;  // -1: until stopped

    virtual void Initialize(const game::BrandingData& brandingData) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Restart() = 0;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace game

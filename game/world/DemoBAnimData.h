#pragma once
// The reference brand advert animation. A picture slideshow fades each picture in over
// AnimationTime, holds it for DisplayTime and fades it out over TransitionTime, in order, LoopCount
// times (until stopped when -1); stopping fades the picture out over TransitionTime and hides
// it. A video advert only shows its display (the clip's poster). Sequences run in real time, so
// a paused game does not stop an advert on a menu.

#include "game/world/BaseBAnimData.h"

namespace game {

class DemoBAnimData : public BaseBAnimData {
public:
    void Initialize(const game::BrandingData& brandingData) override;
    void Play() override;
    void Stop() override;
    void Restart() override;

private:
    void BuildPlaySequence();
};

}  // namespace game

#pragma once
// The small message an offer shows when no advert can be shown: it fades in over the offer,
// and its OK button fades it out and, 0.2 s of game time later, deactivates it. The message of
// the revive offer (call type Revive) then also ends the run; the run manager books a run once,
// so it does not matter that the revive offer has already asked for the end itself.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/screens/ECallType.h"

namespace engine {
class Button;
}

namespace game {

class UINoAdsPanel : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.2f;

    // Editor values.
    engine::Ref<engine::Button> _okButton;
    ECallType _eCallType = ECallType::EarnGold;

    bool IsShown() const;

    // The call type passed is not kept: the message acts on its own _eCallType.
    void Show(ECallType callType);
    void Hide();
    void OnClickOK();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Closing();

    engine::TweenHandle _fade;
    bool _isClosing = false;
};

}  // namespace game

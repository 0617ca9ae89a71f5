/*
 * Shows and hides a one-button message by tweening the alpha of its opacity group. Show activates
 * the object and fades it in. The OK click leads to Hide, which starts the fade out together with
 * the Closing routine, and that routine deactivates the object once the fade's time has passed.
 * _isClosing marks the stretch in between, when the object is still active but already counts as
 * hidden.
 */
#include "game/ui/screens/UINoAdsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "game/run/GameManager.h"

namespace game {

namespace {

// Kills the running fade first, so that two tweens never pull the same alpha in different
// directions. Without an opacity group it returns an empty handle and the panel simply appears and
// disappears.
engine::TweenHandle Fade(engine::SceneObject& object, engine::TweenHandle running, float to) {
    running.Kill();
    auto* group = object.GetComponent<engine::OpacityGroup>();
    if (!group) return {};
    return engine::Tweens::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                              UINoAdsPanel::kFadeSeconds)
        .SetTarget(group)
        .SetRealTime();
}

}  // namespace

bool UINoAdsPanel::IsShown() const { return Owner().ActiveSelf() && !_isClosing; }

void UINoAdsPanel::OnEnable() {
    if (engine::Button* ok = _okButton.Get()) ok->OnClick().Subscribe(this, &UINoAdsPanel::OnClickOK);
}

void UINoAdsPanel::OnDisable() {
    if (engine::Button* ok = _okButton.Get()) ok->OnClick().Unsubscribe(this, &UINoAdsPanel::OnClickOK);
}

void UINoAdsPanel::Show(ECallType /*callType*/) {
    _isClosing = false;
    Owner().SetActive(true);
    if (auto* group = Owner().GetComponent<engine::OpacityGroup>()) group->SetAlpha(0);
    _fade = Fade(Owner(), _fade, 1);
}

void UINoAdsPanel::OnClickOK() { Hide(); }

void UINoAdsPanel::Hide() {
    // A second OK click during the fade out ends here, so one closing does not start another.
    if (_isClosing || !Owner().ActiveSelf()) return;
    _isClosing = true;
    _fade = Fade(Owner(), _fade, 0);
    StopAllRoutines();
    StartRoutine(Closing());
}

engine::Routine UINoAdsPanel::Closing() {
    co_await engine::WaitForSeconds(kFadeSeconds);
    if (_eCallType == ECallType::Revive) GameManager::Instance().ShowGameOver();
    _isClosing = false;
    Owner().SetActive(false);
}

}  // namespace game

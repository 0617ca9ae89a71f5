#pragma once
// The advert-consent question, put to the player for the ads manager: while enabled it is the
// manager's consent prompt (AdsManager::AskConsent), a yes/no pop-up with the Accept and Decline
// labels, in the large portrait size (medium landscape on a screen at least as wide as high).
// Accept answers true, Decline false. A pop-up box that cannot be shown (its template is
// missing) answers false at once, with a warning, so the manager is never left waiting.
//
// It only asks: storing the answer is the caller's business. Disabled, it uninstalls itself (if
// it is still the prompt installed), and consent falls back to the manager's "declined".

#include "engine/core/Component.h"

namespace game {

class AdsConsentPrompt : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game

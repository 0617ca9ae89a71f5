/*
 * Connects the ads manager's consent question to the shared yes/no pop-up. Enabling the component
 * installs a plain function in AdsManager::AskConsent, and each button of the box passes its own
 * verdict to the callback the manager handed over.
 */
#include "game/ui/framework/AdsConsentPrompt.h"

#include "engine/util/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ui/framework/EPanelSize.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIType.h"

namespace game {

namespace {

// A plain function, so that the component can tell its own prompt from one installed by anything
// else.
void Prompt(const std::string& text, bool landscape, AdsManager::ConsentCallback answer) {
    const EPanelSize size = landscape ? EPanelSize::MediumLandscape : EPanelSize::LargePortrait;
    const bool asked = UIPopupBox::SetDataYesNo(
        text, [answer] { answer(true); }, [answer] { answer(false); }, size, false, true, UIType::NormalView);
    if (!asked) {
        engine::Log::Warning("The consent question cannot be shown: adverts stay off");
        answer(false);
    }
}

}  // namespace

void AdsConsentPrompt::OnEnable() { AdsManager::AskConsent = &Prompt; }

void AdsConsentPrompt::OnDisable() {
    using PromptFunction = void (*)(const std::string&, bool, AdsManager::ConsentCallback);
    // target() gives null unless the stored callable is a function pointer of exactly this
    // signature, so a lambda installed by other code fails the test and stays in place.
    if (const PromptFunction* installed = AdsManager::AskConsent.target<PromptFunction>(); installed && *installed == &Prompt) {
        AdsManager::AskConsent = nullptr;
    }
}

}  // namespace game

#include "scenes/ui/PanelShowcase.h"

#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/catalogue/CategoryRoot.h"
#include "game/catalogue/CrossPromoSystem.h"
#include "game/content/FileManager.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/framework/PressBackActions.h"
#include "game/ui/framework/UILoader.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIToastNotification.h"
#include "scenes/ui/CatalogueLayout.h"

#include <algorithm>
#include <array>

namespace scenes {

namespace {

constexpr std::array<std::string_view, 6> kNames = {"PopUpBox", "Loader", "Toast", "Tutorial", "CrossPromo", "Catalogue"};

std::string& RequestedPanel() {
    static std::string name;
    return name;
}

}  // namespace

void PanelShowcase::SetRequested(std::string_view name) { RequestedPanel() = name; }

const std::string& PanelShowcase::Requested() { return RequestedPanel(); }

std::span<const std::string_view> PanelShowcase::Names() { return kNames; }

bool PanelShowcase::IsKnown(std::string_view name) { return std::ranges::find(kNames, name) != kNames.end(); }

void PanelShowcase::OnUpdate() {
    if (_shown) return;
    _waited += engine::Time::DeltaTime();
    if (_waited < kDelay) return;
    _shown = true;
    Show();
}

void PanelShowcase::Show() {
    engine::Log::Info("Showing the panel {}", _panel);
    if (_panel == "PopUpBox") {
        game::UIPopupBox::SetDataYesNo(game::PressBackActions::kQuitQuestion, nullptr, nullptr,
                                       game::EPanelSize::SmallPortait, false, false, game::UIType::NormalView);
    } else if (_panel == "Loader") {
        if (game::UILoader* loader = game::UILoader::Instance()) loader->StartLoader();
    } else if (_panel == "Toast") {
        game::UIToastNotification::TriggerToast(game::PressBackActions::kExitHint, 0);
    } else if (_panel == "CrossPromo") {
        // The promotions of the configuration in use, or, before any start-up has stored one, those
        // of the bundled content.
        game::CrossPromoSystem::Instance().Initialize();
        const std::string url = game::ZarvoSettings::Instance().ContentOrigin + "config/cross_promo.json";
        game::FileManager::Instance().GetData(
            [](const std::vector<std::string>& texts) {
                game::CrossPromoSystem& promotions = game::CrossPromoSystem::Instance();
                if (promotions.PromoData.empty() && !texts.empty()) {
                    promotions.PromoData = game::CrossPromoData::ReadCollection(texts.front());
                }
                promotions.ShowCrossPromoAds(game::PromoAdsStyle::Fullscreen, 10);
            },
            this, [] { engine::Log::Warning("No promotions to show"); }, {}, true, {url});
    } else if (_panel == "Catalogue") {
        // The other-apps catalogue of the configuration in use, or of the bundled content.
        game::CategoryRoot* catalogue = &BuildCatalogue();
        const std::string url = game::ZarvoSettings::Instance().ContentOrigin + "config/other_apps.json";
        game::FileManager::Instance().GetData(
            [catalogue](const std::vector<std::string>& texts) {
                catalogue->Initialize(texts.empty() ? std::string_view{} : std::string_view(texts.front()));
                catalogue->ActivatePanel(true);
            },
            this, [] { engine::Log::Warning("No catalogue to show"); }, {}, true, {url});
    } else if (_panel == "Tutorial") {
        // The prompt as the tutorial raises it in front of its first obstacle.
        game::SafeInvoke(game::TutorialManager::OnPromptShown, game::TutorialManager::EActions::SwipeLeft);
    }
}

}  // namespace scenes

#include "scenes/ui/PanelShowcase.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/catalogue/CategorySystemInfo.h"
#include "game/catalogue/CrossPromoSystem.h"
#include "game/content/FileManager.h"
#include "game/foundation/DelegatesExtensions.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/progression/TutorialManager.h"
#include "game/run/GameManager.h"
#include "game/ui/framework/PressBackActions.h"
#include "game/ui/framework/UILoader.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/ui/framework/UIToastNotification.h"
#include "game/ui/screens/MainMenuUI.h"
#include "game/ui/screens/MissionUIPanel.h"
#include "game/ui/screens/PauseUIPanel.h"
#include "game/ui/screens/PlayerProfilePanel.h"
#include "game/ui/screens/PowerUpUIPanel.h"
#include "scenes/ui/CatalogueLayout.h"

#include <algorithm>
#include <array>

namespace scenes {

namespace {

constexpr std::array<std::string_view, 15> kNames = {"Pause",    "Store",       "PopUpBox",  "Loader",   "Toast",
                                                    "MainMenu", "GameOver",    "Revive",    "Missions", "SkipMission",
                                                    "FreeCoins", "Profile",    "Tutorial",  "CrossPromo", "Catalogue"};
// The screens that belong to a run (pause, the tutorial's prompt) open this long into one, so
// the HUD has something to show under them.
constexpr float kIntoRun = 2.0f;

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
    if (_panel == "Pause" || _panel == "Tutorial") {
        game::GameManager& manager = game::GameManager::Instance();
        if (!manager.IsGameStarted) manager.StartGame();
        if (_waited < kDelay + kIntoRun) return;
    }
    _shown = true;
    Show();
}

void PanelShowcase::Show() {
    engine::Log::Info("Showing the panel {}", _panel);
    engine::World& world = engine::World::Current();
    // A first start greets the player first; the screen asked for is looked at without it.
    auto* menu = world.FindObjectOfType<game::MainMenuUI>();
    if (game::UIPanel* welcome = menu ? menu->_welcomeUIPanel.Get() : nullptr; welcome && welcome->IsPanelActive) {
        welcome->DeactivatePanel(true);
    }
    if (_panel == "Pause") {
        if (auto* pause = world.FindObjectOfType<game::PauseUIPanel>(true)) pause->OnClickPauseGame();
    } else if (_panel == "Store") {
        if (auto* store = world.FindObjectOfType<game::PowerUpUIPanel>(true)) store->ActivatePanel(true);
    } else if (_panel == "PopUpBox") {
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
        game::CategorySystemInfo* catalogue = &BuildCatalogue();
        const std::string url = game::ZarvoSettings::Instance().ContentOrigin + "config/other_apps.json";
        game::FileManager::Instance().GetData(
            [catalogue](const std::vector<std::string>& texts) {
                catalogue->Initialize(texts.empty() ? std::string_view{} : std::string_view(texts.front()));
            },
            this, [] { engine::Log::Warning("No catalogue to show"); }, {}, true, {url});
    } else if (_panel == "Tutorial") {
        // The prompt as the tutorial raises it in front of its first obstacle.
        game::SafeInvoke(game::TutorialManager::OnPromptShown, game::TutorialManager::EActions::SwipeLeft);
    } else if (_panel == "MainMenu") {
        // The menu as a returning player sees it.
        if (menu) menu->Animate();
    } else if (_panel == "GameOver") {
        // A run of 1200 m and 80 coins with the score doubled: the screen shows itself a second later.
        game::GameManager::OnGameOver.Raise(1200, 80, 2);
    } else if (_panel == "Revive") {
        game::GameManager::OnShowTapToContinue.Raise();
    } else if (_panel == "Missions") {
        if (menu && menu->_missionsPanel) menu->OnClickMissions();
    } else if (_panel == "SkipMission") {
        if (auto* missions = engine::World::Current().FindObjectOfType<game::MissionUIPanel>()) {
            missions->ActivatePanel(true);
            missions->OnClickSkipMission(0);
        }
    } else if (_panel == "FreeCoins") {
        if (menu) menu->OnClickFreeCoins();
    } else if (_panel == "Profile") {
        // The player's card as a guest without an account sees it (the account panel itself
        // cannot be opened at all).
        if (auto* profile = engine::World::Current().FindObjectOfType<game::PlayerProfilePanel>()) {
            profile->UpdatePlayerProfileUI("", nullptr, false);
            profile->ActivatePanel(true);
        }
    }
}

}  // namespace scenes

#include "scenes/ui/PanelShowcase.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/ui/framework/PressBackActions.h"
#include "game/ui/framework/UILoader.h"
#include "game/ui/framework/UIPopupBox.h"
#include "game/run/GameManager.h"
#include "game/ui/framework/UIToastNotification.h"
#include "game/ui/screens/PauseUIPanel.h"
#include "game/ui/screens/PowerUpUIPanel.h"

#include <algorithm>
#include <array>

namespace scenes {

namespace {

constexpr std::array<std::string_view, 5> kNames = {"Pause", "Store", "PopUpBox", "Loader", "Toast"};
// The pause screen opens this long into a run, so the HUD has something to show under it.
constexpr float kPauseIntoRun = 2.0f;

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
    if (_panel == "Pause") {
        game::GameManager& manager = game::GameManager::Instance();
        if (!manager.IsGameStarted) manager.StartGame();
        if (_waited < kDelay + kPauseIntoRun) return;
    }
    _shown = true;
    Show();
}

void PanelShowcase::Show() {
    engine::Log::Info("Showing the panel {}", _panel);
    engine::World& world = engine::World::Current();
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
    }
}

}  // namespace scenes

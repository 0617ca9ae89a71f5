#pragma once
// The catalogue's root panel: the navigation over the catalogue's lists. Its toggles open, as a
// sub-level panel of the catalogue, the items uploaded in the last 7 days ("New Arrivals"), the
// free ones ("Free for You") and the player's favourites ("Your Favorites"); its search button
// indexes the items by tag and opens the search panel. Every time the root list is about to be
// shown again the toggles go off, so the one pressed last can be pressed again.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/ui/framework/UIPanel.h"

namespace engine {
class Button;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

class CategorySystemInfo;

class CategoryRoot : public UIPanel {
public:
    // --- Editor values --------------------------------------------------------------------
    engine::Ref<CategorySystemInfo> Catalogue;  // the catalogue this root belongs to
    engine::Ref<UIPanel> SearchPanel;
    engine::Ref<engine::ToggleGroup> NavGroup;
    engine::Ref<engine::Toggle> NewButton;
    engine::Ref<engine::Toggle> FavButton;
    engine::Ref<engine::Toggle> FreeButton;
    engine::Ref<engine::Button> SearchButton;

    void PressNew();
    void PressFree();
    void PressFav();
    void PressSearch();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Routine NewArrivals(CategorySystemInfo& catalogue);
    engine::Routine FreeForYou(CategorySystemInfo& catalogue);
    engine::Routine Favorites(CategorySystemInfo& catalogue);
    engine::Routine Search(CategorySystemInfo& catalogue);
    void SwitchNavigationOff();

    engine::SubscriptionId _navReset = 0;
    engine::Ref<UIPanel> _navResetOn;
};

}  // namespace game

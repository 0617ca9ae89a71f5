#pragma once
// The run HUD: the distance, the run's coins, a draining timer for each running power-up and an
// icon for each consumable about to take effect. It only mirrors the run manager's and the
// power-up manager's channels, while its object is active; it keeps no game state.
//
// A power-up started again while its timer runs restarts the fill at 1 with the new duration.
// The fills drain in the game's time, so they stand still while the game is paused. Figures are
// formatted into reused buffers and a label is only touched when its figure changes: a frame of
// the HUD allocates nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/screens/ActiveConsumableDisplay.h"
#include "game/ui/screens/ActivePowerUpDisplay.h"

#include <vector>

namespace engine {
class TextLabel;
}

namespace game {

class InGameUI : public engine::Component {
public:
    engine::Ref<engine::TextLabel> _runDistanceText;
    engine::Ref<engine::TextLabel> _coinCountText;
    std::vector<ActivePowerUpDisplay> _activePowerUpList;
    std::vector<ActiveConsumableDisplay> _activeConsumableList;

    void ShowActivePowerUp(EPowerUpType type, float duration);
    void HideActivePowerUp(EPowerUpType type);
    void ShowActiveConsumable(EConsumables type);
    void StartConsumableEffect(EConsumables type);
    void UpdateRunDistance(int distance);
    void UpdateCoins(int coins);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ActivePowerUpDisplay* Find(EPowerUpType type);
    ActiveConsumableDisplay* Find(EConsumables type);

    // One running fill per power-up display, by the display's index.
    std::vector<engine::TweenHandle> _fills;
    int _shownDistance = -1;
    int _shownCoins = -1;
};

}  // namespace game

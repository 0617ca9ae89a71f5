#pragma once
// One row of the missions screen (or of the pause screen's read-only list): the mission's text,
// its coins, and the buttons for its state (skip while open, claim once completed, a claimed
// mark after), with a completed mark for the pause list.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
class UiImage;
}  // namespace engine

namespace game {

class MissionUIBlock : public engine::Component {
public:
    engine::Ref<engine::TextLabel> MissionInfoText;
    engine::Ref<engine::TextLabel> RewardGoldText;
    engine::Ref<engine::Button> ClaimButton;
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> ClaimedButton;
    engine::Ref<engine::UiImage> MissionBG;
    engine::Ref<engine::SceneObject> MissionCompleted;
};

}  // namespace game

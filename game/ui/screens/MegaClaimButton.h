#pragma once
// The final reward's button on the missions screen, with one image per consumable it may pay.

#include "engine/core/Object.h"
#include "game/progression/EConsumables.h"

#include <vector>

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace game {

// The image that stands for one consumable.
struct ConsumableImageBlock {
    EConsumables EConsumableType = EConsumables::None;
    engine::Ref<engine::SceneObject> Image;
};

struct MegaClaimButton {
    engine::Ref<engine::Button> Button;
    std::vector<ConsumableImageBlock> ConsumableImageList;
    engine::Ref<engine::TextLabel> RewardCountText;
    engine::Ref<engine::TextLabel> InfoText;
};

}  // namespace game

#pragma once
// The layout of an offer's no-ads message: a small dialog over a dark layer, "No advert can be
// shown right now." with an OK button, inactive until the offer shows it.

#include "game/ui/screens/ECallType.h"

namespace engine {
class SceneObject;
}
namespace game {
class UINoAdsPanel;
}

namespace scenes {

game::UINoAdsPanel& BuildNoAdsMessage(engine::SceneObject& parent, game::ECallType callType);

}  // namespace scenes

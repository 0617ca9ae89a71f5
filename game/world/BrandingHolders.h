#pragma once
// The surfaces of one segment that brand artwork can dress, on the segment's root. Each entry
// names the kind of surface and the scene object that carries it; the branding generator dresses
// them in list order each time the segment is laid out.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/world/EBrandingType.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

struct BrandingObject {
    EBrandingType EType = EBrandingType::Hoarding;
    engine::Ref<engine::SceneObject> Transform;
};

class BrandingHolders : public engine::Component {
public:
    std::vector<BrandingObject> BrandingObjectList;
};

}  // namespace game

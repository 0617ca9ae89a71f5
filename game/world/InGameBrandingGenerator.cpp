#include "game/world/InGameBrandingGenerator.h"

#include "engine/core/SceneObject.h"

namespace game {

void InGameBrandingGenerator::ShowBranding(const BrandingObject& brandingObject) {
    // With no artwork to choose from, every kind shows its default: the holder as built.
    if (brandingObject.Transform) ++_shownCount;
}

}  // namespace game

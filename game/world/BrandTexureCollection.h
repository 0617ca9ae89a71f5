#pragma once
// The brand artwork of a scene: one group per kind of holder, and the plain default each kind
// shows when no brand artwork is ready. Shops and pillars take textures, hoardings and bridge
// boards sprites. Its draws use its own random source, seeded once, so the artwork a holder
// shows never changes the numbers a seeded run draws for its track.

#include "engine/render/Texture.h"
#include "engine/render/WorldSprite.h"
#include "game/world/TextureWithCd.h"

#include <memory>

namespace game {

class BrandTexureCollection {
public:
    TextureWithCd BrandShopTexture;
    TextureWithCd BrandPillarTexture;
    TextureWithCd BrandHordingSprite;
    TextureWithCd BrandingBridgeBoardSprite;
    std::shared_ptr<engine::Texture> BrandShopDefaultTexture;
    std::shared_ptr<engine::Texture> BrandPillarDefaultTexture;
    engine::WorldSprite BrandHordingDefaultTexture;
    engine::WorldSprite BrandBridgeBoardDefaultTexture;

    // A ready entry's artwork (recorded as shown), or null when the group has none ready.
    std::shared_ptr<engine::Texture> PickRandomShopTexture() { return BrandShopTexture.GetRandomReadyBrandTexture(_random); }
    std::shared_ptr<engine::Texture> PickRandomPillarTexture() {
        return BrandPillarTexture.GetRandomReadyBrandTexture(_random);
    }
    const engine::WorldSprite* PickRandomHordingTexture() { return BrandHordingSprite.GetRandomReadyBrandSprites(_random); }
    const engine::WorldSprite* PickRandomBridgeBoardTexture() {
        return BrandingBridgeBoardSprite.GetRandomReadyBrandSprites(_random);
    }

    void Seed(uint32_t seed) { _random.seed(seed); }

private:
    TextureWithCd::RandomSource _random{1};
};

}  // namespace game

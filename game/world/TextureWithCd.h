#pragma once
// A group of brand artwork entries for one kind of holder, with the draw among its ready ones.
// The draw is uniform; the random source is the caller's, so the branding never takes numbers
// from the run's own sequence. The list of ready entries is a buffer kept between draws, so a
// draw allocates nothing once the group has been drawn from.

#include "game/world/Textures_CD.h"

#include <random>
#include <string_view>
#include <vector>

namespace game {

class TextureWithCd {
public:
    using RandomSource = std::minstd_rand;

    std::vector<Textures_CD> BrandTextures;

    // The entries ready now, in list order; the span is valid until the next call.
    const std::vector<Textures_CD*>& GetReadyBrands();
    // One ready entry's texture, or null when none is ready.
    std::shared_ptr<engine::Texture> GetRandomReadyBrandTexture(RandomSource& random);
    // One ready entry's sprite, or null when none is ready.
    const engine::WorldSprite* GetRandomReadyBrandSprites(RandomSource& random);
    Textures_CD* GetBrandById(std::string_view id);

private:
    Textures_CD* PickReady(RandomSource& random);

    std::vector<Textures_CD*> _ready;
};

}  // namespace game

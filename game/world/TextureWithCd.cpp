/*
 * Draws brand artwork uniformly from the entries that are ready. Both random getters go through
 * PickReady, which rebuilds the ready list for each draw, and fetching the artwork from the picked
 * entry restarts its cool-down.
 */
#include "game/world/TextureWithCd.h"

namespace game {

const std::vector<Textures_CD*>& TextureWithCd::GetReadyBrands() {
    _ready.clear();
    if (_ready.capacity() < BrandTextures.size()) _ready.reserve(BrandTextures.size());
    for (Textures_CD& entry : BrandTextures) {
        // These pointers lead into BrandTextures, so adding or removing entries there can leave
        // them dangling.
        if (entry.IsReady()) _ready.push_back(&entry);
    }
    return _ready;
}

Textures_CD* TextureWithCd::PickReady(RandomSource& random) {
    const std::vector<Textures_CD*>& ready = GetReadyBrands();
    // Must come before the draw: size() - 1 of an empty list would wrap to a huge index.
    if (ready.empty()) return nullptr;
    std::uniform_int_distribution<size_t> pick(0, ready.size() - 1);
    return ready[pick(random)];
}

std::shared_ptr<engine::Texture> TextureWithCd::GetRandomReadyBrandTexture(RandomSource& random) {
    Textures_CD* entry = PickReady(random);
    return entry ? entry->GetTexture() : nullptr;
}

const engine::WorldSprite* TextureWithCd::GetRandomReadyBrandSprites(RandomSource& random) {
    Textures_CD* entry = PickReady(random);
    return entry ? entry->GetRelatedSprite() : nullptr;
}

Textures_CD* TextureWithCd::GetBrandById(std::string_view id) {
    for (Textures_CD& entry : BrandTextures) {
        if (entry.AdID == id) return &entry;
    }
    return nullptr;
}

}  // namespace game

/*
 * Holds one piece of artwork with its cool-down and a matching sprite. Both getters restart the
 * cool-down that IsReady measures.
 */
#include "game/world/Textures_CD.h"

#include "engine/time/Time.h"

namespace game {

double Textures_CD::Now() { return engine::Time::RealTime(); }

Textures_CD::Textures_CD(std::string adId, std::shared_ptr<engine::Texture> texture, int coolDownInSec, bool createSprite)
    : AdID(std::move(adId)),
      BrandTexture(std::move(texture)),
      CoolDownInSec(coolDownInSec),
      CreateSprite(createSprite),
      _lastActivatedTime(Now()) {
    PrepareSprite();
}

// With a cool-down of 30 a new entry is first ready 30 seconds after its construction.
bool Textures_CD::IsReady() const { return BrandTexture && Now() - _lastActivatedTime >= CoolDownInSec; }

const std::shared_ptr<engine::Texture>& Textures_CD::GetTexture() {
    _lastActivatedTime = Now();
    return BrandTexture;
}

const engine::WorldSprite* Textures_CD::GetRelatedSprite() {
    if (!BrandTexture) return nullptr;
    _lastActivatedTime = Now();
    // Guarantees a sprite for the dereference below, also when BrandTexture was set after
    // construction.
    PrepareSprite();
    return &*_relativeSprite;
}

void Textures_CD::PrepareSprite() {
    // A sprite made from a different texture is replaced.
    if (BrandTexture && (!_relativeSprite || _relativeSprite->texture != BrandTexture)) {
        _relativeSprite = engine::WorldSprite::FromTexture(BrandTexture);
    }
}

}  // namespace game

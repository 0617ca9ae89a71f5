/*
 * Puts brand or default artwork on the holders of a segment. OnStart requests the pictures of the
 * four groups, which arrive through callbacks, and ShowBranding then dresses one holder at a time
 * through Dress. Dress asks the rate limit first, then the kind's random pick, and falls back to
 * the defaults when either says no. Brand showings of all kinds share one counter and one
 * cool-down, while the turn through the generated defaults is kept per kind.
 */
#include "game/world/InGameBrandingGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/util/Log.h"
#include "game/content/FileManager.h"

#include <cmath>

namespace game {

namespace {

// A missing or invalid sprite leaves the holder as it is. A holder without a SpriteRenderer gets
// the sprite's texture on its mesh instead.
void Apply(engine::SceneObject& holder, const engine::WorldSprite* sprite) {
    if (!sprite || !sprite->IsValid()) return;
    if (auto* renderer = holder.GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (auto* mesh = holder.GetComponent<engine::MeshRenderer>()) {
        engine::ShowTextureOn(*mesh, sprite->texture);
    }
}

void Apply(engine::SceneObject& holder, const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return;
    if (auto* mesh = holder.GetComponent<engine::MeshRenderer>()) engine::ShowTextureOn(*mesh, texture);
}

}  // namespace

void InGameBrandingGenerator::OnStart() {
    LoadArtwork(_brandingTextures.BrandShopTexture);
    LoadArtwork(_brandingTextures.BrandPillarTexture);
    LoadArtwork(_brandingTextures.BrandHordingSprite);
    LoadArtwork(_brandingTextures.BrandingBridgeBoardSprite);
}

void InGameBrandingGenerator::LoadArtwork(TextureWithCd& group) {
    for (size_t i = 0; i < group.BrandTextures.size(); ++i) {
        Textures_CD& entry = group.BrandTextures[i];
        // Entries that already have artwork, or name no URL, need no download.
        if (entry.BrandTexture || entry.Url.empty()) continue;
        // The group's entries stay where they are for the scene's life; the index finds the
        // entry again when the picture arrives, possibly within this call.
        FileManager::Instance().GetImage(
            [&group, i](const std::vector<std::shared_ptr<engine::Texture>>& images) {
                if (images.empty() || i >= group.BrandTextures.size()) return;
                Textures_CD& arrived = group.BrandTextures[i];
                arrived.BrandTexture = images.front();
                if (arrived.CreateSprite) arrived.PrepareSprite();
            },
            this,
            [url = entry.Url] { engine::Log::Warning("Brand artwork not available, holders keep their default: {}", url); },
            {}, true, {entry.Url});
    }
}

void InGameBrandingGenerator::OnDestroy() {
    // Pending requests were registered with this object as their owner, and their callbacks refer
    // to its groups, so the reference is given up here.
    if (FileManager::HasInstance()) FileManager::Instance().RemoveReference(this);
}

void InGameBrandingGenerator::OnUpdate() {
    if (_shopResetAt < 0 || engine::Time::GameTime() < _shopResetAt) return;
    // Cleared before the lookup, so the reset runs once even when no entry has the id, and the
    // next shop pick can schedule another.
    _shopResetAt = -1;
    if (Textures_CD* entry = _brandingTextures.BrandShopTexture.GetBrandById(_shopCoolDownResetAdId)) {
        entry->CoolDownInSec = kShopResetCoolDown;
    }
}

bool InGameBrandingGenerator::IsShowBranding() const {
    // The distance to the last cool-down's start counts in both directions. With a cool-down of 20
    // s, game time 30 is 70 s away from the initial 100, so brands show; after a cool-down begun
    // at 50 they return at 70.
    return _coolDown <= std::fabs(_lastHoardingShownTime - engine::Time::GameTime());
}

void InGameBrandingGenerator::CountShowing() {
    // With a limit of 3, the first two showings return here and the third starts the cool-down.
    // That third brand is still shown, since Dress has already passed the rate limit.
    if (++_brandingShownCount < _coolDownAfterCount) return;
    _lastHoardingShownTime = engine::Time::GameTime();
    _brandingShownCount = 0;
}

const std::shared_ptr<engine::Texture>* InGameBrandingGenerator::NextDefault(EBrandingType type) {
    const size_t kind = static_cast<size_t>(type);
    if (kind >= _defaultArtwork.size() || _defaultArtwork[kind].empty()) return nullptr;
    const auto& variants = _defaultArtwork[kind];
    // The stored turn may equal the number of variants, and the modulo wraps it: three variants
    // give 0, 1, 2, then 3 % 3 = 0.
    const size_t index = _nextDefault[kind] % variants.size();
    _nextDefault[kind] = index + 1;
    return &variants[index];
}

bool InGameBrandingGenerator::ShowGeneratedDefault(engine::SceneObject& holder, EBrandingType type) {
    const std::shared_ptr<engine::Texture>* artwork = NextDefault(type);
    if (!artwork) return false;
    // A brand sprite shown on an earlier lay-out no longer stands for the surface.
    if (auto* sprite = holder.GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(nullptr);
    Apply(holder, *artwork);
    return true;
}

void InGameBrandingGenerator::ShowBranding(const BrandingObject& brandingObject) {
    engine::SceneObject* holder = brandingObject.Transform.Get();
    if (!holder) return;
    ++_shownCount;
    BrandTexureCollection& art = _brandingTextures;
    // The picks are passed as lambdas so that they run only once the rate limit allows a brand.
    // During a cool-down nothing is drawn and no shop reset is scheduled.
    switch (brandingObject.EType) {
        case EBrandingType::BridgeBoard:
            Dress(*holder, EBrandingType::BridgeBoard, [&art] { return art.PickRandomBridgeBoardTexture(); },
                  &art.BrandBridgeBoardDefaultTexture);
            break;
        case EBrandingType::Hoarding:
            Dress(*holder, EBrandingType::Hoarding, [&art] { return art.PickRandomHordingTexture(); },
                  &art.BrandHordingDefaultTexture);
            break;
        case EBrandingType::Pillar:
            Dress(*holder, EBrandingType::Pillar, [&art] { return art.PickRandomPillarTexture(); },
                  art.BrandPillarDefaultTexture);
            break;
        case EBrandingType::Shop:
            Dress(*holder, EBrandingType::Shop,
                  [this, &art] {
                      // The reset follows every shop pick, found or not.
                      if (_shopResetAt < 0) _shopResetAt = engine::Time::GameTime() + kShopResetDelay;
                      return art.PickRandomShopTexture();
                  },
                  art.BrandShopDefaultTexture);
            break;
    }
}

template <typename Pick, typename Artwork>
void InGameBrandingGenerator::Dress(engine::SceneObject& holder, EBrandingType type, Pick pick, const Artwork& fallback) {
    if (IsShowBranding()) {
        // Only a brand that was really found counts towards the limit; an empty pick goes on to
        // the defaults.
        if (const auto brand = pick()) {
            CountShowing();
            Apply(holder, brand);
            return;
        }
    }
    if (!ShowGeneratedDefault(holder, type)) Apply(holder, fallback);
}

}  // namespace game

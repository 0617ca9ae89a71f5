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

void ApplySprite(engine::SceneObject& holder, const engine::WorldSprite* sprite) {
    if (!sprite || !sprite->IsValid()) return;
    if (auto* renderer = holder.GetComponent<engine::SpriteRenderer>()) {
        renderer->SetSprite(sprite);
    } else if (auto* mesh = holder.GetComponent<engine::MeshRenderer>()) {
        engine::ShowTextureOn(*mesh, sprite->texture);
    }
}

void ApplyTexture(engine::SceneObject& holder, const std::shared_ptr<engine::Texture>& texture) {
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
    if (FileManager::HasInstance()) FileManager::Instance().RemoveReference(this);
}

void InGameBrandingGenerator::OnUpdate() {
    if (_shopResetAt < 0 || engine::Time::GameTime() < _shopResetAt) return;
    _shopResetAt = -1;
    if (Textures_CD* entry = _brandingTextures.BrandShopTexture.GetBrandById(_shopCoolDownResetAdId)) {
        entry->CoolDownInSec = kShopResetCoolDown;
    }
}

bool InGameBrandingGenerator::IsShowBranding() const {
    return _coolDown <= std::fabs(_lastHoardingShownTime - engine::Time::GameTime());
}

void InGameBrandingGenerator::CountShowing() {
    if (++_brandingShownCount < _coolDownAfterCount) return;
    _lastHoardingShownTime = engine::Time::GameTime();
    _brandingShownCount = 0;
}

const std::shared_ptr<engine::Texture>* InGameBrandingGenerator::NextDefault(EBrandingType type) {
    const size_t kind = static_cast<size_t>(type);
    if (kind >= _defaultArtwork.size() || _defaultArtwork[kind].empty()) return nullptr;
    const auto& variants = _defaultArtwork[kind];
    const size_t index = _nextDefault[kind] % variants.size();
    _nextDefault[kind] = index + 1;
    return &variants[index];
}

bool InGameBrandingGenerator::ShowGeneratedDefault(engine::SceneObject& holder, EBrandingType type) {
    const std::shared_ptr<engine::Texture>* artwork = NextDefault(type);
    if (!artwork) return false;
    // A brand sprite shown on an earlier lay-out no longer stands for the surface.
    if (auto* sprite = holder.GetComponent<engine::SpriteRenderer>()) sprite->SetSprite(nullptr);
    ApplyTexture(holder, *artwork);
    return true;
}

void InGameBrandingGenerator::ShowBranding(const BrandingObject& brandingObject) {
    engine::SceneObject* holder = brandingObject.Transform.Get();
    if (!holder) return;
    ++_shownCount;
    switch (brandingObject.EType) {
        case EBrandingType::BridgeBoard: ShowBridgeBoard(*holder); break;
        case EBrandingType::Hoarding: ShowHoarding(*holder); break;
        case EBrandingType::Pillar: ShowPillar(*holder); break;
        case EBrandingType::Shop: ShowShop(*holder); break;
    }
}

void InGameBrandingGenerator::ShowBridgeBoard(engine::SceneObject& holder) {
    if (IsShowBranding()) {
        if (const engine::WorldSprite* brand = _brandingTextures.PickRandomBridgeBoardTexture()) {
            CountShowing();
            ApplySprite(holder, brand);
            return;
        }
    }
    if (!ShowGeneratedDefault(holder, EBrandingType::BridgeBoard)) {
        ApplySprite(holder, &_brandingTextures.BrandBridgeBoardDefaultTexture);
    }
}

void InGameBrandingGenerator::ShowHoarding(engine::SceneObject& holder) {
    if (IsShowBranding()) {
        if (const engine::WorldSprite* brand = _brandingTextures.PickRandomHordingTexture()) {
            CountShowing();
            ApplySprite(holder, brand);
            return;
        }
    }
    if (!ShowGeneratedDefault(holder, EBrandingType::Hoarding)) {
        ApplySprite(holder, &_brandingTextures.BrandHordingDefaultTexture);
    }
}

void InGameBrandingGenerator::ShowPillar(engine::SceneObject& holder) {
    if (IsShowBranding()) {
        if (std::shared_ptr<engine::Texture> brand = _brandingTextures.PickRandomPillarTexture()) {
            CountShowing();
            ApplyTexture(holder, brand);
            return;
        }
    }
    if (!ShowGeneratedDefault(holder, EBrandingType::Pillar)) {
        ApplyTexture(holder, _brandingTextures.BrandPillarDefaultTexture);
    }
}

void InGameBrandingGenerator::ShowShop(engine::SceneObject& holder) {
    if (IsShowBranding()) {
        std::shared_ptr<engine::Texture> brand = _brandingTextures.PickRandomShopTexture();
        // The reset follows every shop pick, found or not.
        if (_shopResetAt < 0) _shopResetAt = engine::Time::GameTime() + kShopResetDelay;
        if (brand) {
            CountShowing();
            ApplyTexture(holder, brand);
            return;
        }
    }
    if (!ShowGeneratedDefault(holder, EBrandingType::Shop)) {
        ApplyTexture(holder, _brandingTextures.BrandShopDefaultTexture);
    }
}

}  // namespace game

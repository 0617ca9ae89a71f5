/*
 * Fills a branding generator with its cool-down rules, its picture entries and its fallback
 * textures. SetUpBranding writes straight into the generator's fields and appends to its lists, so
 * a second call on the same generator would add the entries again. Entries start with a null
 * texture and a URL to load from, while the four defaults share one blank texture.
 */
#include "scenes/world/BrandingContent.h"

#include "engine/render/Texture.h"
#include "game/foundation/ZarvoSettings.h"
#include "game/world/InGameBrandingGenerator.h"
#include "scenes/world/Palette.h"

#include <string>

namespace scenes {

namespace {

// Pictures are numbered from 1, and each one yields both a hoarding entry and a shop entry.
constexpr int kBrandPictures = 4;
constexpr int kCoolDownAfterCount = 6;
constexpr float kCoolDown = 15.0f;
constexpr int kHoardingRest = 8;
constexpr int kShopRest = 12;

// The origin is joined without a separator, so it has to end in a slash itself.
std::string BrandUrl(int index) {
    return game::ZarvoSettings::Instance().ContentOrigin + "media/brand/hoarding" + std::to_string(index) + ".png";
}

game::Textures_CD Entry(std::string id, int index, int rest, bool sprite) {
    game::Textures_CD entry(std::move(id), nullptr, rest, sprite);
    entry.Url = BrandUrl(index);
    return entry;
}

const std::shared_ptr<engine::Texture>& BrandBlank() {
    static const std::shared_ptr<engine::Texture> blank = engine::Texture::Filled("Brand Blank", 4, 4, Palette::HoardingBlank);
    return blank;
}

}  // namespace


void SetUpBranding(game::InGameBrandingGenerator& generator) {
    generator._coolDownAfterCount = kCoolDownAfterCount;
    generator._coolDown = kCoolDown;
    game::BrandTexureCollection& c = generator._brandingTextures;
    for (int i = 1; i <= kBrandPictures; ++i) {
        c.BrandHordingSprite.BrandTextures.push_back(Entry("hoarding-" + std::to_string(i), i, kHoardingRest, true));
        c.BrandShopTexture.BrandTextures.push_back(Entry("shop-" + std::to_string(i), i, kShopRest, false));
    }
    // Must equal the id the loop builds for i = 1, or the reset rule matches no entry.
    generator._shopCoolDownResetAdId = "shop-1";

    const std::shared_ptr<engine::Texture>& blank = BrandBlank();
    c.BrandShopDefaultTexture = blank;
    c.BrandPillarDefaultTexture = blank;
    c.BrandHordingDefaultTexture = engine::WorldSprite::FromTexture(blank);
    c.BrandBridgeBoardDefaultTexture = engine::WorldSprite::FromTexture(blank);
}

}  // namespace scenes

#pragma once
// Dresses a segment's brand holders with artwork when the segment is laid out.
//
// Each holder starts from its kind's default artwork, the game's own boards (its name, a coin, a
// runner), given by the scene as a few variants per kind that holders take in turn; brand artwork
// of that kind replaces it when branding may be shown now and the kind's group has an entry ready
// (see Textures_CD). A kind with no generated variants falls back to the collection's own default
// of that kind; a kind with neither leaves its holders as they were built. The turn is kept per
// kind, not drawn at random: dressing a holder must not change the sequence a seeded run replays.
//
// A rate limit spreads brands out: after _coolDownAfterCount brand showings, every holder shows
// its default for _coolDown seconds of game time. The last cool-down is taken to have begun at
// 100 s, so with a cool-down below that, brands show from the start of the game.
//
// Bridge boards and hoardings show a brand as a sprite (the holder's SpriteRenderer), pillars and
// shops as a texture; defaults are the "_BaseMap" texture of the holder's renderer's material.
//
// After every shop pick, found or not, the shop entry named by _shopCoolDownResetAdId gets a
// cool-down of 5 s one second of game time later (nothing happens when there is no such entry).
// Picks within that second share the one reset, which sets the same value.
//
// The artwork of entries that name a URL comes from the download cache when the generator starts
// (fetched first when it is not cached yet); an entry has no artwork, and is never ready, until
// its picture has arrived. A picture that fails leaves its entry out, with a log line. Dressing a
// holder allocates nothing once the artwork is loaded.

#include "engine/core/Component.h"
#include "game/world/BrandTexureCollection.h"
#include "game/world/BrandingHolders.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Texture;
}

namespace game {

class InGameBrandingGenerator : public engine::Component {
public:
    static constexpr double kShopResetDelay = 1.0;
    static constexpr int kShopResetCoolDown = 5;
    static constexpr int kKindCount = 4;

    // --- Editor values --------------------------------------------------------------------
    int _coolDownAfterCount = 3;
    float _coolDown = 20.0f;
    BrandTexureCollection _brandingTextures;
    std::string _shopCoolDownResetAdId;
    // The generated default artwork of each kind (indexed by EBrandingType), set by the scene.
    std::array<std::vector<std::shared_ptr<engine::Texture>>, kKindCount> _defaultArtwork;

    // Dresses one holder; called for each entry of a segment's holders, in list order.
    void ShowBranding(const BrandingObject& brandingObject);
    // The rate limit allows brand artwork now.
    bool IsShowBranding() const;

    // Holders dressed so far in this scene.
    int ShownCount() const { return _shownCount; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // Dresses `holder` of kind `type`: the brand `pick` draws when branding may be shown now and
    // the kind has one ready (a sprite or a texture), else the kind's generated default, else
    // `fallback`.
    template <typename Pick, typename Artwork>
    void Dress(engine::SceneObject& holder, EBrandingType type, Pick pick, const Artwork& fallback);
    // Counts a brand showing; every _coolDownAfterCount of them start a cool-down.
    void CountShowing();
    void LoadArtwork(TextureWithCd& group);
    // The kind's next generated default variant, or null when it has none.
    const std::shared_ptr<engine::Texture>* NextDefault(EBrandingType type);
    // Shows the kind's generated default on `holder`; false when the kind has none.
    bool ShowGeneratedDefault(engine::SceneObject& holder, EBrandingType type);

    int _shownCount = 0;
    int _brandingShownCount = 0;
    double _lastHoardingShownTime = 100;
    double _shopResetAt = -1;  // game time of the pending shop cool-down reset; -1: none
    std::array<size_t, kKindCount> _nextDefault{};
};

}  // namespace game

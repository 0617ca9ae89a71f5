#pragma once
// Dresses a segment's brand holders with artwork when the segment is laid out.
//
// Every holder starts from its kind's default artwork, the game's own boards (its name, a coin, a
// runner), given by the scene as a few variants per kind that holders take in turn; that is what a
// holder shows whenever no brand artwork is ready for it. This build has no brand artwork
// collection yet, so the defaults are what every holder shows; the brand groups, their cooldowns
// and the rate limit come with the branding content and replace the default only when they have
// artwork ready. A holder's surface is the "_BaseMap" texture of its renderer's material.
//
// The turn is kept per kind, not drawn at random: dressing a holder must not change the sequence
// a seeded run replays.

#include "engine/core/Component.h"
#include "game/world/BrandingHolders.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace game {

class InGameBrandingGenerator : public engine::Component {
public:
    static constexpr int kKindCount = 4;

    // The default artwork of each kind (indexed by EBrandingType), set by the scene; a kind with
    // none leaves its holders as built.
    std::array<std::vector<std::shared_ptr<engine::Texture>>, kKindCount> _defaultArtwork;

    // Dresses one holder; called for each entry of a segment's holders, in list order.
    void ShowBranding(const BrandingObject& brandingObject);

    // Holders dressed so far in this scene.
    int ShownCount() const { return _shownCount; }

private:
    // The kind's next default variant, or null when it has none.
    const std::shared_ptr<engine::Texture>* NextDefault(EBrandingType type);

    int _shownCount = 0;
    std::array<size_t, kKindCount> _nextDefault{};
};

}  // namespace game

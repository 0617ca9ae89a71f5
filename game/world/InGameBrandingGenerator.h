#pragma once
// Dresses a segment's brand holders with brand artwork when the segment is laid out.
//
// This build has no artwork collection yet: every holder keeps the default look its template gave
// it, which is what the generator shows whenever no brand artwork is ready. The artwork groups,
// their cooldowns and the rate limit come with the branding content.

#include "engine/core/Component.h"
#include "game/world/BrandingHolders.h"

namespace game {

class InGameBrandingGenerator : public engine::Component {
public:
    // Dresses one holder; called for each entry of a segment's holders, in list order.
    void ShowBranding(const BrandingObject& brandingObject);

    // Holders dressed so far in this scene.
    int ShownCount() const { return _shownCount; }

private:
    int _shownCount = 0;
};

}  // namespace game

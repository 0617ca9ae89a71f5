#pragma once
// One brand artwork entry: its identifier, where the artwork comes from (a URL of the download
// cache), the artwork once it is there, and how long it rests after being shown.
//
// An entry is ready when it has artwork and at least CoolDownInSec seconds have passed since it
// was last shown; it counts as shown at its construction. Time is the engine's real time, a
// monotonic clock: moving the device's wall clock back never holds artwork back, and a wall
// clock moved forward never releases it early. Picking the texture or the sprite records the
// moment. The sprite is made once, from the whole texture with its pivot at the centre, named
// after the texture with "_Sprite" appended, and reused afterwards: as the artwork arrives (so
// that showing it in a run allocates nothing), or on first use for artwork set otherwise.

#include "engine/render/Texture.h"
#include "engine/render/WorldSprite.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class Textures_CD {
public:
    Textures_CD(std::string adId, std::shared_ptr<engine::Texture> texture, int coolDownInSec, bool createSprite);

    std::string AdID;
    std::shared_ptr<engine::Texture> BrandTexture;
    int CoolDownInSec = 0;
    bool CreateSprite = false;
    // Where the artwork is fetched from when it is not given (empty: given).
    std::string Url;

    bool IsReady() const;
    // The artwork, recorded as shown now.
    const std::shared_ptr<engine::Texture>& GetTexture();
    // The artwork as a sprite (made on first use), recorded as shown now; null without artwork.
    const engine::WorldSprite* GetRelatedSprite();
    // Makes the sprite of the artwork there now, without recording a showing.
    void PrepareSprite();

    // The clock the cool-downs run on.
    static double Now();

private:
    std::optional<engine::WorldSprite> _relativeSprite;
    double _lastActivatedTime = 0;
};

}  // namespace game

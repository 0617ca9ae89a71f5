#pragma once
// What a thumbnail shows (a category, an item, or an item in its small form) and the pictures
// that go with each kind: its frames, and the highlight's on and off pictures.

#include "engine/ui/Sprite.h"

namespace game {

enum class ThumbnailTypes { Category = 0, Item = 1, ItemMinimal = 2 };

struct ThumbnailFrameDetail {
    engine::Sprite FrameSprite;
    ThumbnailTypes ThumbnailType = ThumbnailTypes::Category;
};

struct ThumbnailState {
    engine::Sprite ActiveSprite;
    engine::Sprite DeactiveSprite;
};

}  // namespace game

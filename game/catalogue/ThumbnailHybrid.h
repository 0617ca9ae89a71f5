#pragma once
// A list element that shows either a category or an item: two faces, each with its own
// ThumbnailHelper, both hidden when it is made. SetThumbnailType shows the face asked for and
// leaves the other as it is; a list that reuses its elements hides the other face itself.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/catalogue/ThumbnailTypes.h"

namespace engine {
class SceneObject;
}

namespace game {

class ThumbnailHelper;

class ThumbnailHybrid : public engine::Component {
public:
    engine::Ref<engine::SceneObject> CategoryThumbnail;
    engine::Ref<engine::SceneObject> ItemThumbnail;

    // Category or Item: shows that face and returns its helper. Other types: the helper chosen
    // last (null before any).
    ThumbnailHelper* SetThumbnailType(ThumbnailTypes type);
    // Shows only the face of `type` (Category or Item) and returns its helper.
    ThumbnailHelper* ShowOnly(ThumbnailTypes type);

    void OnCreate() override;

private:
    ThumbnailHelper* _chosen = nullptr;
};

}  // namespace game

#pragma once
// A kind of catalogue content, matched against a clicked entry: a category by its name, an item
// by its name (MatchWithName) or by its ContentType. Its icon marks the thumbnails of that kind;
// its click action is a component class implementing ICategoryClickable, found on the clicked
// thumbnail's object or added to it.

#include "engine/core/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "game/catalogue/ICategoryClickable.h"

#include <string>

namespace game {

// A component class that implements ICategoryClickable, as a pair of operations on an object.
struct ClickActionTemplate {
    ICategoryClickable* (*Find)(engine::SceneObject&) = nullptr;
    ICategoryClickable& (*Add)(engine::SceneObject&) = nullptr;

    template <typename T>
    static ClickActionTemplate Of() {
        return {[](engine::SceneObject& o) -> ICategoryClickable* { return o.GetComponent<T>(); },
                [](engine::SceneObject& o) -> ICategoryClickable& { return o.AddComponent<T>(); }};
    }
    explicit operator bool() const { return Find && Add; }
};

struct ContentType {
    std::string Name;
    engine::Sprite Icon;
    bool MatchWithName = false;
    ClickActionTemplate ActionOnClick;
};

}  // namespace game

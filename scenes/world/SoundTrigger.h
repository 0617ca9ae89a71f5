#pragma once
// A trigger volume that plays a named sound once as the runner passes through it (on the track
// trigger layer, so neither obstacle probes nor the tile test see it).

#include "engine/util/Math.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace scenes {

engine::SceneObject& AddSoundTrigger(engine::SceneObject& parent, std::string_view name, std::string_view sound,
                                     engine::Vec3 centre, engine::Vec3 size);

}  // namespace scenes

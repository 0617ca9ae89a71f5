/*
 * Puts a trigger box and an audio component on one new child object, so the volume moves with its
 * parent.
 */
#include "scenes/world/SoundTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/services/AudioTriggers.h"
#include "scenes/world/WorldTuning.h"

#include <string>

namespace scenes {

engine::SceneObject& AddSoundTrigger(engine::SceneObject& parent, std::string_view name, std::string_view sound,
                                     engine::Vec3 centre, engine::Vec3 size) {
    engine::SceneObject& o = engine::SceneObject::Create(std::string(name), &parent);
    o.SetLayer(kTrackTriggerLayer);
    // BoxCollider takes size before centre, the reverse of this function's parameters; both are
    // Vec3, so a swap still compiles.
    o.AddComponent<engine::BoxCollider>(size, centre).SetTrigger(true);
    o.AddComponent<game::AudioTriggers>()._audioName = std::string(sound);
    return o;
}

}  // namespace scenes

#pragma once
// One entry of an audio controller: a clip, and either a tag under which it is played on
// request, or an interface event that plays it on chosen objects. See AudioController.h.

#include "engine/core/Object.h"
#include "engine/ui/UiEvents.h"
#include "game/foundation/EAudioLayer.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace game {

struct AudioComponent {
    // Give the entry an audio source of its own (a child object for a tag, a source on each
    // target object for an event).
    bool NeedSource = true;
    bool PlayOnAwake = true;
    // Loop; only together with NeedSource.
    bool DoLoop = true;
    // Not empty: a tagged entry, played on request.
    std::string CustomTriggerTag;
    // The layer that can switch the entry off.
    EAudioLayer AudioLayer = EAudioLayer::Sound;
    // The clip (for a tagged entry, the English one).
    std::shared_ptr<engine::AudioClip> ClipToPlay;
    // The interface event that plays the clip, for an untagged entry.
    engine::UiEventKind Event = engine::UiEventKind::PointerEnter;
    // Volume of a tagged entry.
    float Volume = 1.0f;
    // The objects that get a listener, for an untagged entry.
    std::vector<engine::Ref<engine::SceneObject>> TargetObjects;
};

}  // namespace game
